// The liquid, side by side with the Box2D-body reference: the cost of one fixed step with
// 2,000 / 10,000 / 50,000 particles settled in a tank with sand chunks (poured as a jittered
// pile and left to settle first: a perfect grid would settle into columns and cost far less),
// and the metaball picture of 10,000 of them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "liquid_reference.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/automation/presentation.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/data_paths.h"
#include "platform/render/screen.h"
#include "platform/destructible/destructible_sprite.h"
#include "platform/liquid/liquid_renderer.h"
#include "platform/liquid/liquid_source.h"
#include "platform/liquid/liquid_system.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_world.h"

namespace {
using namespace lumen;
constexpr float kRadius = 0.05f;
constexpr float kStep = 0.02f;
std::map<std::pair<std::string, int64_t>, double> g_ms;
double g_drawMs = 0;
int g_drawW = 0, g_drawH = 0;

struct Tank {
  Rect inside;  // where the liquid settles
};

// A tank wide enough that the liquid lies a few dozen particles deep, with three chunks of
// dug-into sand on its floor.
Tank BuildTank(int particles) {
  const float w = std::max(8.0f, std::sqrt(static_cast<float>(particles)) * 0.2f);
  const float depth = particles * 0.012f / w;
  const float top = depth * 2 + 4;
  const Vector2 box[4] = {{-w / 2, top}, {-w / 2, 0}, {w / 2, 0}, {w / 2, top}};
  GameObject::Create("Tank")->AddComponent<EdgeCollider2D>()->points.assign(box, box + 4);
  for (int k = 0; k < 3; ++k) {
    GameObject* go = GameObject::Create("Sand");
    const float x = -w / 2 + w * (k + 1) / 4;
    go->transform()->SetPosition({x, 0.6f});
    auto* sand = go->AddComponent<DestructibleSprite>();
    sand->size = {std::min(2.0f, w / 6), 1.2f};
    sand->pixelsPerUnit = 20;
    sand->Slice({x - 0.6f, 1.2f}, {x + 0.2f, 0.5f}, 0.3f, DestructiblePaint::Cut, Color::white());
    sand->Slice({x + 0.5f, 0.1f}, {x + 0.5f, 0.9f}, 0.25f, DestructiblePaint::Cut, Color::white());
  }
  return {{-w / 2, 0, w, depth * 2}};
}

// Positions of a poured pile: a jittered block above the floor.
template <class Fn>
void Pile(const Tank& t, int n, Fn&& put) {
  RandomSource rnd(7);
  const float spacing = 2.1f * kRadius;
  const int cols = static_cast<int>((t.inside.width - 0.2f) / spacing);
  for (int i = 0; i < n; ++i) {
    const float x = t.inside.x + 0.1f + (i % cols) * spacing + rnd.Range(-0.3f, 0.3f) * spacing;
    const float y = 0.3f + (i / cols) * spacing * 1.05f + rnd.Range(-0.3f, 0.3f) * spacing;  // NOLINT(bugprone-integer-division): the row index
    put(Vector2{x, y});
  }
}

// Our liquid: the pile emitted by one source, then two seconds to settle.
void PourAndSettle(Engine& engine, const Tank& tank, int n, bool twoColours) {
  auto* tap = GameObject::Create("Tap")->AddComponent<LiquidSource>();
  tap->pourOnStart = false;
  tap->lifetime = 0;
  tap->particleLimit = n;
  tap->particleRadius = kRadius;
  int k = 0;
  Pile(tank, n, [&](Vector2 p) {
    if (twoColours) tap->fillColor = k++ % 2 ? Color{0.2f, 0.5f, 1, 1} : Color{0.3f, 0.9f, 0.4f, 1};
    LiquidSystem::For(nullptr).Emit(*tap, p, {0, 0});
  });
  for (int i = 0; i < 100; ++i) engine.Step(kStep);
}

void BM_LiquidStep(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  const Tank tank = BuildTank(n);
  PourAndSettle(engine, tank, n, false);
  for (auto _ : state) engine.Step(kStep);
  state.counters["particles"] = static_cast<double>(LiquidSystem::For(nullptr).liveCount());
  state.counters["pairs"] = static_cast<double>(LiquidSystem::For(nullptr).solver().pairCount());
}
// A fixed number of steps: the pile still moves, so every run measures the same stretch of it.
BENCHMARK(BM_LiquidStep)->Arg(2000)->Iterations(500)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_LiquidStep)->Arg(10000)->Iterations(150)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_LiquidStep)->Arg(50000)->Iterations(30)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_BodyReferenceStep(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  const Tank tank = BuildTank(n);
  engine.Step(kStep);  // colliders built
  bench::BodyLiquid liquid(Instance<PhysicsWorld>::Require().world());
  Pile(tank, n, [&](Vector2 p) { liquid.Add(p, kRadius); });
  // The reference is too slow to settle as long as ours (a second a step at 10,000), but every
  // count lands for the same 0.2 s: a step right after the pile is made moves nothing and
  // would cost a fraction of one that follows.
  for (int i = 0; i < 10; ++i) engine.Step(kStep);
  for (auto _ : state) engine.Step(kStep);
  state.counters["particles"] = static_cast<double>(liquid.count());
}
BENCHMARK(BM_BodyReferenceStep)->Arg(2000)->Iterations(10)->Unit(benchmark::kMillisecond)->Repetitions(1);
BENCHMARK(BM_BodyReferenceStep)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond)->Repetitions(1);
BENCHMARK(BM_BodyReferenceStep)->Arg(50000)->Iterations(2)->Unit(benchmark::kMillisecond)->Repetitions(1);

void BM_MetaballDraw(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  const Tank tank = BuildTank(n);
  PourAndSettle(engine, tank, n, true);
  LiquidRenderer renderer;
  PixelImage image;
  // The tank across a 720-pixel-wide portrait screen.
  const float ppu = 720 / tank.inside.width;
  for (auto _ : state) {
    renderer.Draw(LiquidSystem::For(nullptr), tank.inside, ppu, image);
    benchmark::DoNotOptimize(image.rgba.data());
  }
  g_drawW = image.width;
  g_drawH = image.height;
}
BENCHMARK(BM_MetaballDraw)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// A whole frame of the fixture level (poured water over sand, drawn by the headless software
// renderer at 720 x 1280), to see what drawing the liquid and sand pictures costs.
void BM_FixtureFrame(benchmark::State& state) {
  Log::SetConsole(false);
  Screen::Reset();
  Engine engine;
  DataPaths::Scope folders(DataPaths::Get().WithContent(LUMEN_CONTENT_DIR));
  PresentationOptions drawn;
  drawn.drawOnDemand = false;  // every frame drawn, as in the window
  [[maybe_unused]] Presentation presentation = InstallPresentation(engine, drawn);
  engine.scenes().AddSceneFolder(std::string(LUMEN_CONTENT_DIR) + "/levels");
  if (!engine.scenes().LoadMainScene("SandWaterFixture")) {
    state.SkipWithError("fixture level did not load");
    return;
  }
  engine.StepSeconds(4);
  for (auto _ : state) engine.StepFrames(1);
  state.counters["particles"] = static_cast<double>(LiquidSystem::For(nullptr).liveCount());
}
BENCHMARK(BM_FixtureFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.aggregate_name != "median" && !(r.repetitions <= 1 && r.aggregate_name.empty())) continue;
      const int64_t arg = r.run_name.args.empty() ? 0 : std::stoll(r.run_name.args);
      // CPU time: the work is single-threaded, and a machine shared with builds stretches wall time.
      const double ms = r.GetAdjustedCPUTime();
      if (r.run_name.function_name == "BM_MetaballDraw")
        g_drawMs = ms;
      else
        g_ms[{r.run_name.function_name, arg}] = ms;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::pair<int, double> goals[] = {{2000, 1}, {10000, 4}, {50000, 25}};
  std::printf("\nstep cost, settled particles in a tank with sand (CPU ms per 1/50 s step):\n");
  for (auto [n, goal] : goals) {
    const double ours = g_ms[{"BM_LiquidStep", n}], ref = g_ms[{"BM_BodyReferenceStep", n}];
    std::printf("  %6d: ours %8.3f (goal <= %4.1f)   Box2D bodies %9.2f   ratio %.1fx\n", n, ours, goal, ref,
                ours > 0 ? ref / ours : 0.0);
  }
  std::printf("fixture level frame, 720 x 1280, drawn: %.3f ms\n", g_ms[{"BM_FixtureFrame", 0}]);
  std::printf("metaball picture of 10000 particles, %d x %d px: %.3f ms (goal <= 2)\n", g_drawW, g_drawH, g_drawMs);
  benchmark::Shutdown();
  return 0;
}
