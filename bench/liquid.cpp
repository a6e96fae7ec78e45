// Drawing the liquid: 2,000 settled particles turned into one RGBA picture (density field,
// threshold, colour) on the CPU, as the headless renderer receives it. Judged against a quarter
// of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "reporter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/liquid/liquid_renderer.h"
#include "platform/liquid/liquid_source.h"
#include "platform/liquid/liquid_system.h"
#include "platform/physics/edge_collider2d.h"

namespace {
using namespace lumen;
constexpr double kBudgetMs = 16.7 / 4;
int g_width = 0, g_height = 0;

void BM_DrawLiquid(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  const Vector2 box[4] = {{-4, 10}, {-4, 0}, {4, 0}, {4, 10}};
  GameObject::Create("Box")->AddComponent<EdgeCollider2D>()->points.assign(box, box + 4);
  auto* tap = GameObject::Create("Tap")->AddComponent<LiquidSource>();
  tap->pourOnStart = false;
  tap->lifetime = 0;
  tap->particleLimit = static_cast<int>(state.range(0));
  for (int i = 0; i < state.range(0); ++i) {
    // Two colours, mixed where they meet.
    tap->fillColor = i % 2 ? Color{0.2f, 0.5f, 1, 1} : Color{0.3f, 0.9f, 0.4f, 1};
    LiquidSystem::For(nullptr).Emit(*tap, {-3.7f + (i % 68) * 0.11f, 0.5f + (i / 68) * 0.11f}, {0, 0});
  }
  engine.StepSeconds(2);  // settled in the box
  LiquidRenderer renderer;
  PixelImage image;
  // The box at 100 pixels per unit: about what a phone screen gives an 8-unit-wide level.
  const Rect view{-4, 0, 8, 6};
  for (auto _ : state) {
    renderer.Draw(LiquidSystem::For(nullptr), view, 100, image);
    benchmark::DoNotOptimize(image.rgba.data());
  }
  g_width = image.width;
  g_height = image.height;
}
BENCHMARK(BM_DrawLiquid)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  lumen::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::vector<const benchmark::BenchmarkReporter::Run*> medians = reporter.Medians();
  const double drawMs = medians.empty() ? 0 : medians.front()->GetAdjustedRealTime();
  std::printf("\nliquid drawing, 2000 particles, %d x %d px: %.3f ms = %.2f of a quarter frame (goal < 1.00)\n", g_width,
              g_height, drawMs, drawMs / kBudgetMs);
  benchmark::Shutdown();
  return 0;
}
