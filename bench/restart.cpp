// Tap to first playable frame of a level restart and of Next on the level complete screen, in
// the headless game with the shipped content: simulated seconds (what a player waits) and the
// wall time those frames took here. Goals: restart < 1 s, Next < 1.5 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/automation/presentation.h"
#include "platform/automation/script_driver.h"
#include "platform/core/data_paths.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/screen.h"
#include "screens/view_game_over.h"
#include "screens/view_game_play.h"
#include "screens/view_loading.h"
#include "shell/game_manager.h"

namespace {
using namespace lumen;
namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;
constexpr double kRestartGoal = 1.0, kNextGoal = 1.5;

fs::path Content() { return LUMEN_CONTENT_DIR; }

std::string Solution(const std::string& level) {
  std::ifstream in(Content() / "levels" / "solutions" / (level + ".script"));
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int ActiveHandle() {
  Scene* s = Scenes().GetActiveScene();
  return s ? s->handle() : 0;
}

// The player can play: a new copy of `level` is the active scene, its heads-up screen is up
// and the loading screen no longer covers it.
bool Playable(const std::string& level, int oldHandle) {
  Scene* s = Scenes().GetActiveScene();
  if (!s || s->name() != level || s->handle() == oldHandle) return false;
  ViewGamePlay* play = ViewGamePlay::instance.get();
  ViewLoading* loading = ViewLoading::instance.get();
  return play && play->isShowing && loading && !loading->isVisible;
}

struct Wait {
  double gameSeconds = -1, wallMs = 0;
  int frames = 0;
};

// Steps frames until `level` is playable again after the tap made in this frame's caller.
Wait UntilPlayable(Engine& engine, const std::string& level, int oldHandle) {
  Wait w;
  const double start = Time::timeAsDouble();
  const auto wallStart = WallClock::now();
  for (; w.frames < 600; ++w.frames) {
    engine.Step(Engine::kHeadlessFrame);
    if (Playable(level, oldHandle)) {
      w.gameSeconds = Time::timeAsDouble() - start;
      ++w.frames;
      break;
    }
  }
  w.wallMs = std::chrono::duration<double, std::milli>(WallClock::now() - wallStart).count();
  return w;
}

/// One fresh game per iteration, started on `first` as if Play had been pressed on it.
class Session {
  // Before the engine: it opens the preferences and folders as it starts.
  fs::path dir_;
  PrefsStore store_;
  PrefsScope scope_;
  DataPaths::Scope paths_;

 public:
  explicit Session(const std::string& first)
      : dir_(fs::temp_directory_path() / ("lumen-bench-restart-" + std::to_string(::getpid()))),
        store_(Open(dir_)),
        scope_(store_),
        paths_(Folders(dir_)) {
    Prefs::SetString("PrivacyPolicy", "True");
    Random::InitState(1);
    Screen::Reset();
    PresentationOptions o;
    o.width = 180;
    o.height = 320;
    presentation_ = InstallPresentation(engine, o);
    engine.scenes().AddSceneFolder(Content() / "scenes");
    engine.scenes().AddSceneFolder(Content() / "levels");
    ok = engine.scenes().LoadMainScene("Main");
    if (!ok) return;
    engine.Step(Engine::kHeadlessFrame);
    GameManager::instance->PlayLevel(GameManager::LevelNumberOf(first));
    ok = UntilPlayable(engine, first, 0).gameSeconds >= 0;
    // The start-up hides of the loading screen end before anything is timed.
    engine.StepSeconds(3);
  }
  ~Session() {
    engine.scenes().UnloadAll();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool Win(const std::string& level) {
    std::ostringstream out, err;
    ScriptDriver driver(engine, dir_, presentation_.render, out, err);
    return driver.RunText(Solution(level), level + ".script") == ScriptDriver::kOk;
  }

  Engine engine;
  bool ok = false;

 private:
  Presentation presentation_;

  static PrefsStore Open(const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir / "saves");
    return PrefsStore::Open(dir / "prefs.json");
  }
  static DataPaths Folders(const fs::path& dir) {
    DataPaths f;
    f.content = Content();
    f.data = dir;
    return f;
  }
};

void Report(benchmark::State& state, const Wait& w, double goal) {
  state.counters["game_s"] = w.gameSeconds;
  state.counters["wall_ms"] = w.wallMs;
  state.counters["frames"] = w.frames;
  state.counters["goal_s"] = goal;
  if (w.gameSeconds < 0) state.SkipWithError("never playable again");
}

// The heads-up restart button in the middle of level 3.
void BM_Restart(benchmark::State& state) {
  Log::SetConsole(false);
  const std::string level = "Level_3";
  Wait w;
  for (auto _ : state) {
    state.PauseTiming();
    Session s(level);
    if (!s.ok) {
      state.SkipWithError("the level does not start");
      return;
    }
    const int old = ActiveHandle();
    state.ResumeTiming();
    ViewGamePlay::instance->ReloadGame();
    w = UntilPlayable(s.engine, level, old);
  }
  Report(state, w, kRestartGoal);
}
BENCHMARK(BM_Restart)->Iterations(3)->Unit(benchmark::kMillisecond);

// Next on the complete screen of level 1, once its star has been paid, to level 2.
void BM_Next(benchmark::State& state) {
  Log::SetConsole(false);
  Wait w;
  for (auto _ : state) {
    state.PauseTiming();
    Session s("Level_1");
    if (!s.ok || !s.Win("Level_1")) {
      state.SkipWithError("level 1 is not won by its solution");
      return;
    }
    const int old = ActiveHandle();
    state.ResumeTiming();
    ViewGameOver::instance->NextLevel();
    w = UntilPlayable(s.engine, "Level_2", old);
  }
  Report(state, w, kNextGoal);
}
BENCHMARK(BM_Next)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
