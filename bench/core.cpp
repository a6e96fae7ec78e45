// Engine core: per-frame cost of update dispatch and of waiting routines.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

using namespace lumen;

namespace {

// Update does next to nothing, so the time measured is mostly the engine's dispatch. The routine
// benchmarks use one Counter merely as an owner for their coroutines.
struct Counter : Behaviour {
  int n = 0;
  void Update() override { ++n; }
};

void BM_FrameUpdateDispatch(benchmark::State& state) {
  Log::SetConsole(false);
  const int objects = static_cast<int>(state.range(0));
  Engine engine;
  for (int i = 0; i < objects; ++i) GameObject::Create("o")->AddComponent<Counter>();
  engine.StepFrames(2);  // Start runs once
  for (auto _ : state) engine.Step(Engine::kHeadlessFrame);
  // kIsRate divides by the elapsed time and kInvert flips the result into seconds per object and
  // frame. With 10,000 objects, 100 frames in 0.05 s give 2e7 per second, inverted to 5e-8 s, or
  // 50 ns.
  state.counters["ns_per_object_frame"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

Routine Sleeper() {
  // The loop begins another wait whenever one ends, so no routine finishes and their number stays
  // constant throughout the measurement.
  for (;;) co_await WaitForSeconds(1000);
}

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
  Log::SetConsole(false);
  const int routines = static_cast<int>(state.range(0));
  Engine engine;
  auto* owner = GameObject::Create("owner")->AddComponent<Counter>();
  for (int i = 0; i < routines; ++i) owner->StartCoroutine(Sleeper());
  engine.StepFrames(2);
  for (auto _ : state) engine.Step(Engine::kHeadlessFrame);
  state.counters["ns_per_routine_frame"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * routines, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StartAndFinishRoutines(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  auto* owner = GameObject::Create("owner")->AddComponent<Counter>();
  auto once = []() -> Routine { co_await NextFrame{}; };
  for (auto _ : state) {
    // The 1,000 starts and the step that follows are timed together, so the figure covers creating
    // the routines as well as the frame that resumes them. The 1000 in the counter below must
    // match this count.
    for (int i = 0; i < 1000; ++i) owner->StartCoroutine(once());
    engine.Step(Engine::kHeadlessFrame);
  }
  state.counters["ns_per_routine"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_FrameUpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartAndFinishRoutines)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
