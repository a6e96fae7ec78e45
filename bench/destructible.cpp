// Digging: a stroke of 0.2 units per frame across a 10 × 20 unit sand block, timing the slice
// with the rebuild of the chunks it changed (marching squares, simplification, chain loops).
// Judged against 10 % of our fixed step with 2,000 liquid particles, measured in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "reporter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/destructible/destructible_sprite.h"
#include "platform/liquid/liquid_source.h"
#include "platform/liquid/liquid_system.h"
#include "platform/physics/edge_collider2d.h"

namespace {
using namespace lumen;
double g_digMs[2] = {0, 0}, g_stepMs = 0;
const int kPpu[2] = {20, 40};

// A zig-zag over the whole block: 0.2-unit segments, as the pointer moves one frame to the next.
std::vector<Vector2> StrokePoints() {
  std::vector<Vector2> pts;
  for (int leg = 0; leg < 6; ++leg) {
    const float y0 = 9 - leg * 3.0f, y1 = y0 - 3.0f;
    const Vector2 a{leg % 2 ? 4.5f : -4.5f, y0}, b{leg % 2 ? -4.5f : 4.5f, y1};
    const int steps = static_cast<int>(std::ceil((b - a).magnitude() / 0.2f));
    for (int i = 0; i < steps; ++i) pts.push_back(a + (b - a) * (static_cast<float>(i) / steps));
  }
  return pts;
}

void BM_DigStroke(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  auto* sand = GameObject::Create("Sand")->AddComponent<DestructibleSprite>();
  sand->size = {10, 20};
  sand->pixelsPerUnit = static_cast<float>(state.range(0));
  engine.StepFrames(2);
  const std::vector<Vector2> stroke = StrokePoints();
  size_t i = 0;
  for (auto _ : state) {
    if (i + 1 >= stroke.size()) {
      state.PauseTiming();  // a fresh block for the next pass
      sand->Slice({0, 0}, {0, 0}, 40, DestructiblePaint::Heal);
      i = 0;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(
        DestructibleSprite::SliceAll(stroke[i], stroke[i + 1], 1.0f, DestructiblePaint::Cut, Color::white()));
    ++i;
  }
  state.counters["chunks"] = sand->chunkCount();
  state.counters["droppedLoops"] = sand->loopsDropped();
}
BENCHMARK(BM_DigStroke)->Arg(kPpu[0])->Arg(kPpu[1])->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_Step2000Particles(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  const Vector2 box[4] = {{-4, 15}, {-4, 0}, {4, 0}, {4, 15}};
  GameObject::Create("Box")->AddComponent<EdgeCollider2D>()->points.assign(box, box + 4);
  auto* tap = GameObject::Create("Tap")->AddComponent<LiquidSource>();
  tap->pourOnStart = false;
  tap->lifetime = 0;
  tap->particleLimit = 2000;
  // A block of particles dropped into the box and stepped as it settles, as the pour benchmark.
  for (int i = 0; i < 2000; ++i) LiquidSystem::For(nullptr).Emit(*tap, {-3.7f + (i % 68) * 0.11f, 1.0f + (i / 68) * 0.11f}, {0, 0});
  for (int i = 0; i < 100; ++i) engine.Step(0.02);
  for (auto _ : state) engine.Step(0.02);
  state.counters["particles"] = static_cast<double>(LiquidSystem::For(nullptr).liveCount());
}
BENCHMARK(BM_Step2000Particles)->Iterations(150)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  lumen::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto* r : reporter.Medians()) {
    const double ms = r->GetAdjustedRealTime() * (r->time_unit == benchmark::kMicrosecond ? 1e-3 : 1.0);
    if (r->run_name.function_name == "BM_DigStroke")
      g_digMs[r->run_name.args == std::to_string(kPpu[0]) ? 0 : 1] = ms;
    else
      g_stepMs = ms;
  }
  if (g_stepMs > 0)
    for (int k = 0; k < 2; ++k)
      std::printf("dig at %d px/unit: %.3f ms per frame = %.3f of the 2000-particle step (%.3f ms; goal <= 0.10)\n",
                  kPpu[k], g_digMs[k], g_digMs[k] / g_stepMs, g_stepMs);
  benchmark::Shutdown();
  return 0;
}
