// Pouring liquid into a container: our whole fixed step (engine frame with one physics step:
// behaviours, transform sync, liquid bookkeeping, Box2D, writeback, contact delivery) against
// the same bodies stepped by raw Box2D in the same run. Prints ours / raw per particle count.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "reporter.h"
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
    Instance<PhysicsWorld>::Require().world().SetAllowSleeping(false);
    GameObject::Create("Box")->AddComponent<EdgeCollider2D>()->points.assign(kBox, kBox + 4);
    // The box first, as below: the same creation order gives Box2D the same pairs and the two
    // runs the same motion, so the ratio compares equal work.
    Instance<PhysicsWorld>::Require().Sync();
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

// Sum of the particles' heights: equal in both runs when they move identically.
double Heights(Ours&) {
  double sum = 0;
  LiquidSystem::For(nullptr).ForEachParticle([&](const LiquidSystem::ParticleView& p) { sum += p.position.y; });
  return sum;
}
double Heights(Raw& r) {
  double sum = 0;
  for (b2Body* b = r.world.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) sum += b->GetPosition().y / S;
  return sum;
}

// Both worlds step in turn inside one loop, so machine load drifts over both alike.
void BM_Pour(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Raw raw(n);
  Ours ours(n);
  for (int i = 0; i < kWarmSteps; ++i) {
    raw.Step();
    ours.Step();
  }
  using Clock = std::chrono::steady_clock;
  double rawS = 0, oursS = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    raw.Step();
    const auto t1 = Clock::now();
    ours.Step();
    const auto t2 = Clock::now();
    rawS += std::chrono::duration<double>(t1 - t0).count();
    oursS += std::chrono::duration<double>(t2 - t1).count();
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["particles"] = n;
  state.counters["raw_ms"] = rawS / steps * 1e3;
  state.counters["ours_ms"] = oursS / steps * 1e3;
  state.counters["ratio"] = oursS / rawS;
  state.counters["same_motion"] = std::fabs(Heights(ours) - Heights(raw)) < 1e-3 * n;
}

struct Result {
  double raw, ours, ratio;
  bool same;
};
std::map<int, Result> g_results;  // particles → medians
}  // namespace

int main(int argc, char** argv) {
  Log::SetConsole(false);
  benchmark::RegisterBenchmark("Pour", BM_Pour)
      ->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)
      ->Iterations(kTimedSteps)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  lumen::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto* r : reporter.Medians())
    g_results[static_cast<int>(r->counters.at("particles").value)] = {
        r->counters.at("raw_ms").value, r->counters.at("ours_ms").value, r->counters.at("ratio").value,
        r->counters.at("same_motion").value > 0.5};
  std::printf("\nmedians of 3 runs of %d steps, after %d steps of settling\n", kTimedSteps, kWarmSteps);
  std::printf("particles  raw ms/step  ours ms/step  ratio (goal <= 1.10)  raw us/particle  ours us/particle  same motion\n");
  for (const auto& [n, r] : g_results)
    std::printf("%9d  %11.3f  %12.3f  %20.3f  %15.3f  %16.3f  %s\n", n, r.raw, r.ours, r.ratio, r.raw * 1000 / n,
                r.ours * 1000 / n, r.same ? "yes" : "no");
  benchmark::Shutdown();
  return 0;
}
