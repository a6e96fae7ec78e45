// Pouring liquid into a container: our whole fixed step (engine frame with one physics step:
// behaviours, transform sync, liquid bookkeeping, Box2D, writeback, contact delivery) against
// the same bodies stepped by raw Box2D in the same run. Prints ours / raw per particle count.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/liquid/liquid_source.h"
#include "platform/liquid/liquid_system.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"

namespace {
using namespace lumen;
constexpr float S = Physics2D::kMetresPerUnit;
constexpr float kRadius = 0.05f, kSpacing = 0.11f;
constexpr int kWarmSteps = 100, kTimedSteps = 150;

// Particles start in a block above an 8-unit-wide open box and fall in.
Vector2 GridPoint(int i) {
  const int columns = 68;
  return {-3.7f + (i % columns) * kSpacing, 1.0f + (i / columns) * kSpacing};
}
const Vector2 kBox[4] = {{-4, 15}, {-4, 0}, {4, 0}, {4, 15}};

struct Ours {
  Engine engine;
  explicit Ours(int n) {
    PhysicsWorld::Get().world().SetAllowSleeping(false);
    GameObject::Create("Box")->AddComponent<EdgeCollider2D>()->points.assign(kBox, kBox + 4);
    auto* tap = GameObject::Create("Tap")->AddComponent<LiquidSource>();
    tap->pourOnStart = false;
    tap->lifetime = 0;
    tap->particleLimit = n;
    tap->particleRadius = kRadius;
    for (int i = 0; i < n; ++i) LiquidSystem::For(nullptr).Emit(*tap, GridPoint(i), {0, 0});
  }
  void Step() { engine.Step(0.02); }
};

struct Raw {
  b2World world{b2Vec2(0, -9.81f * S)};
  explicit Raw(int n) {
    world.SetAllowSleeping(false);
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    for (int k = 0; k < 3; ++k) {
      b2EdgeShape e;
      e.SetTwoSided(Physics2D::ToB2(kBox[k]), Physics2D::ToB2(kBox[k + 1]));
      b2FixtureDef fd;
      fd.shape = &e;
      fd.friction = 0.4f;
      ground->CreateFixture(&fd);
    }
    for (int i = 0; i < n; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.fixedRotation = true;
      def.position = Physics2D::ToB2(GridPoint(i));
      b2Body* b = world.CreateBody(&def);
      b2CircleShape c;
      c.m_radius = kRadius * S;
      b2FixtureDef fd;
      fd.shape = &c;
      fd.density = 1;
      fd.friction = 0;
      b->CreateFixture(&fd);
    }
  }
  void Step() { world.Step(0.02f, 8, 3); }
};

template <class Sim>
void BM_Pour(benchmark::State& state) {
  Sim sim(static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmSteps; ++i) sim.Step();
  for (auto _ : state) sim.Step();
  state.counters["particles"] = static_cast<double>(state.range(0));
}

std::map<std::pair<std::string, int>, double> g_ms;  // (benchmark, particles) → median ms
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.aggregate_name == "median")
        g_ms[{r.run_name.function_name, static_cast<int>(r.counters.at("particles").value)}] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};
}  // namespace

int main(int argc, char** argv) {
  Log::SetConsole(false);
  const int counts[] = {500, 1000, 2000, 4000};
  // Interleaved, so both sides see the same machine state.
  for (int n : counts) {
    benchmark::RegisterBenchmark("PourRawBox2D", BM_Pour<Raw>)->Arg(n)->Iterations(kTimedSteps)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PourOurs", BM_Pour<Ours>)->Arg(n)->Iterations(kTimedSteps)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nmedians of 3 runs\nparticles  raw ms/step  ours ms/step  ratio (goal <= 1.10)  raw us/particle  ours us/particle\n");
  for (int n : counts) {
    const double raw = g_ms[{"PourRawBox2D", n}], ours = g_ms[{"PourOurs", n}];
    if (raw <= 0) continue;
    std::printf("%9d  %11.3f  %12.3f  %20.3f  %15.3f  %16.3f\n", n, raw, ours, ours / raw, raw * 1000 / n, ours * 1000 / n);
  }
  benchmark::Shutdown();
  return 0;
}
