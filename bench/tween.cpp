// Tween costs: whole frames (Engine::Step) with thousands of live tweens, against the same frame
// with none, so the figure judged is the step's cost per live tween per frame (goal: < 100 ns).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "reporter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"

namespace {
using namespace lumen;

constexpr int kLiveTweens = 5000;

void PerTweenCounter(benchmark::State& state, int tweens) {
  // Seconds per (tween x frame); the console shows it with an SI prefix ("25n" = 25 ns).
  state.counters["per_tween_frame"] = benchmark::Counter(
      static_cast<double>(tweens), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["live"] = static_cast<double>(Tweens::TotalPlaying());
}

void BM_FrameWithoutTweens(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  Instance<TweenSystem>::Require();
  engine.StepFrames(1);
  for (auto _ : state) engine.Step(Engine::kHeadlessFrame);
}
BENCHMARK(BM_FrameWithoutTweens);

// Endless yoyo loops keep every tween alive for the whole run.
void BM_FrameWithFloatTweens(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<size_t>(n));
  for (float& v : values)
    Tweens::To([p = &v] { return *p; }, [p = &v](float x) { *p = x; }, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
  engine.StepFrames(1);
  for (auto _ : state) engine.Step(Engine::kHeadlessFrame);
  benchmark::DoNotOptimize(values.data());
  PerTweenCounter(state, n);
}
BENCHMARK(BM_FrameWithFloatTweens)->Arg(kLiveTweens);

// The common game case: a move shortcut with its target checked every frame, plus a callback.
void BM_FrameWithTargetedMoves(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  int updates = 0;
  for (int i = 0; i < n; ++i) {
    GameObject* go = GameObject::Create("Mover");
    Tweens::Move(go->transform(), {static_cast<float>(i), 1, 0}, 1)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutCubic)
        .OnUpdate([&updates] { ++updates; });
  }
  engine.StepFrames(1);
  for (auto _ : state) engine.Step(Engine::kHeadlessFrame);
  benchmark::DoNotOptimize(updates);
  PerTweenCounter(state, n);
}
BENCHMARK(BM_FrameWithTargetedMoves)->Arg(kLiveTweens);

// Creating a tween, its first frame and its kill, as a burst of UI animations does.
void BM_CreatePlayKill(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  float v = 0;
  std::vector<Tween> batch(100);
  for (auto _ : state) {
    for (Tween& t : batch) t = Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f);
    engine.Step(Engine::kHeadlessFrame);
    engine.Step(Engine::kHeadlessFrame);
    for (Tween& t : batch) t.Kill();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(batch.size()));
}
BENCHMARK(BM_CreatePlayKill);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  lumen::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double empty = reporter.Time("BM_FrameWithoutTweens");  // ns per frame
  const std::string suffix = "/" + std::to_string(kLiveTweens);
  for (const char* name : {"BM_FrameWithFloatTweens", "BM_FrameWithTargetedMoves"}) {
    const double frame = reporter.Time(name + suffix);
    if (frame < 0 || empty < 0) continue;
    std::printf("%s: %.1f ns per live tween per frame (frame without tweens subtracted; goal < 100)\n", name,
                (frame - empty) / kLiveTweens);
  }
  benchmark::Shutdown();
  return 0;
}
