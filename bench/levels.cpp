// Simulation cost of each shipped level over its committed solution: the main scene and the
// level run headless from a fresh start under a fixed seed, and every frame is timed from its
// input step to just before drawing (fixed steps, updates, tweens). Goal: worst frame <= 4 ms,
// so a phone keeps 60 fps with drawing on its GPU.
#include <benchmark/benchmark.h>

#include <algorithm>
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
#include "platform/core/engine_system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/screen.h"
#include "screens/view_game_over.h"
#include "shell/game_manager.h"

namespace {
using namespace lumen;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kGoalMs = 4;

/// Added before the presentation systems: its input hook opens the frame and its render hook,
/// running before drawing, closes it. Frames count while the level is being played.
class FrameTimer final : public EngineSystem {
 public:
  void OnInput() override {
    Scene* s = Scenes().GetActiveScene();
    inLevel_ = s && s->name() == level;
    start_ = Clock::now();
  }
  void OnRender() override {
    // From the frame the complete screen comes up, the time is the screen's, not the level's.
    if (ViewGameOver::instance && ViewGameOver::instance->isVisible) inLevel_ = false;
    if (inLevel_) ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start_).count());
  }
  /// The level's name: its loading frames are the shell's and are not counted.
  std::string level;
  std::vector<double> ms;

 private:
  Clock::time_point start_;
  bool inLevel_ = false;
};

struct Result {
  std::string level;
  double median = 0, worst = 0;
  int frames = 0;
  bool won = false;
};
std::vector<Result> g_results;

fs::path Content() { return LUMEN_CONTENT_DIR; }

void RunLevel(benchmark::State& state, const std::string& level) {
  Log::SetConsole(false);
  const fs::path dir = fs::temp_directory_path() / ("lumen-bench-levels-" + std::to_string(::getpid()));
  Result r{level};
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(dir / "saves");
    PrefsStore store = PrefsStore::Open(dir / "prefs.json");
    PrefsScope scope(store);
    Random::InitState(1);
    Screen::Reset();
    DataPaths folders;
    folders.content = Content();
    folders.data = dir;
    DataPaths::Scope paths(folders);
    Prefs::SetString("PrivacyPolicy", "True");
    std::vector<double> frames;
    {
      Engine engine;
      auto* timer = static_cast<FrameTimer*>(engine.AddSystem(std::make_unique<FrameTimer>()));
      PresentationOptions o;
      o.width = 180;
      o.height = 320;
      Presentation p = InstallPresentation(engine, o);
      engine.scenes().AddSceneFolder(Content() / "scenes");
      engine.scenes().AddSceneFolder(Content() / "levels");
      if (!engine.scenes().LoadMainScene("Main")) {
        state.SkipWithError("the main scene cannot be built");
        return;
      }
      engine.Step(Engine::kHeadlessFrame);
      GameManager::instance->PlayLevel(GameManager::LevelNumberOf(level));
      std::ifstream in(Content() / "levels" / "solutions" / (level + ".script"));
      std::stringstream script;
      script << in.rdbuf();
      std::ostringstream out, err;
      ScriptDriver driver(engine, dir, p.render, out, err);
      timer->level = level;
      r.won = driver.RunText(script.str(), level + ".script") == 0;
      frames = timer->ms;
      engine.scenes().UnloadAll();
    }
    fs::remove_all(dir);
    std::sort(frames.begin(), frames.end());
    r.frames = static_cast<int>(frames.size());
    r.median = frames.empty() ? 0 : frames[frames.size() / 2];
    r.worst = frames.empty() ? 0 : frames.back();
  }
  state.counters["median_ms"] = r.median;
  state.counters["worst_ms"] = r.worst;
  state.counters["frames"] = r.frames;
  g_results.push_back(r);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<std::string> levels;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(Content() / "levels" / "solutions", ec))
    if (e.path().extension() == ".script") levels.push_back(e.path().stem().string());
  std::sort(levels.begin(), levels.end(),
            [](const std::string& a, const std::string& b) { return GameManager::LevelNumberOf(a) < GameManager::LevelNumberOf(b); });
  for (const auto& level : levels)
    benchmark::RegisterBenchmark(level.c_str(), [level](benchmark::State& s) { RunLevel(s, level); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\n%-10s %8s %10s %10s %6s\n", "level", "frames", "median ms", "worst ms", "won");
  for (const auto& r : g_results)
    std::printf("%-10s %8d %10.3f %10.3f %6s%s\n", r.level.c_str(), r.frames, r.median, r.worst, r.won ? "yes" : "NO",
                r.worst > kGoalMs ? "  (worst over the 4 ms goal)" : "");
  benchmark::Shutdown();
  return 0;
}
