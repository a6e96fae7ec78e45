// Start-up and memory: the art preload (cold on one thread, cold on several, warm from the atlas
// cache), the whole start to the first headless frame in this process, and the program itself
// started as a player starts it (to its first frame headless, and to its main menu in a window
// when there is a display), with its peak resident memory. LUMEN_PROGRAMS_DIR=<another build>
// times that build's program instead, for a before-and-after table.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/sprites.h"
#include "platform/automation/presentation.h"
#include "platform/core/asset_worker.h"
#include "platform/core/data_paths.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_dispatcher.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/screen.h"
#include "platform/services/platform_services.h"

extern char** environ;

namespace {
using namespace lumen;
namespace fs = std::filesystem;

fs::path Scratch(const std::string& what) {
  return fs::temp_directory_path() / ("lumen-bench-assets-" + what + "-" + std::to_string(::getpid()));
}

// The art preload as the program runs it: asked for, then waited for before the first frame.
void Preload() {
  Sprites::PreloadArtAsync(nullptr);
  Instance<AssetWorker>::Require().Drain();
  MainThreadDispatcher::RunPending();
}

double ResidentMb() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1 << 20);
}

enum class Cache { None, Cold, Warm };

void BM_Preload(benchmark::State& state, Cache cache, bool threads) {
  Log::SetConsole(false);
  DataPaths::Scope paths(DataPaths::Get().WithContent(LUMEN_CONTENT_DIR));
  const fs::path dir = Scratch("preload");
  Engine engine;
  Instance<AssetWorker>::Require().SetThreaded(threads);
  Sprites::SetCacheFolder(cache == Cache::None ? fs::path() : dir);
  if (cache == Cache::Warm) Preload();
  for (auto _ : state) {
    state.PauseTiming();
    Sprites::Clear();
    if (cache == Cache::Cold) fs::remove_all(dir);
    state.ResumeTiming();
    Preload();
  }
  SpriteAtlas* art = Sprites::FindAtlas("art");
  state.counters["sprites"] = art ? static_cast<double>(art->Names().size()) : 0;
  state.counters["pages"] = art ? art->pageCount() : 0;
  Sprites::Clear();
  Sprites::SetCacheFolder({});
  Instance<AssetWorker>::Require().SetThreaded(true);
  fs::remove_all(dir);
}

// main()'s start in this process: the engine, drawing, services, the art, the main scene, one frame.
void BM_FirstFrame(benchmark::State& state, Cache cache) {
  Log::SetConsole(false);
  const fs::path dir = Scratch("first-frame");
  const fs::path content = LUMEN_CONTENT_DIR;
  fs::remove_all(dir);
  if (cache == Cache::Warm) {
    DataPaths::Scope paths(DataPaths::Get().WithContent(content));
    Engine engine;
    Sprites::SetCacheFolder(dir / "cache");
    Preload();
    Sprites::Clear();
  }
  for (auto _ : state) {
    state.PauseTiming();
    Sprites::Clear();
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    DataPaths folders;
    folders.content = content;
    folders.data = dir / "data";
    DataPaths::Scope paths(folders);
    PrefsStore store = PrefsStore::Open(dir / "data" / "prefs.json");
    PrefsScope scope(store);
    Random::InitState(1);
    Screen::Reset();
    Sprites::SetCacheFolder(cache == Cache::None ? fs::path() : dir / "cache");
    state.ResumeTiming();
    {
      Engine engine;
      InstallPresentation(engine, PresentationOptions{});
      InstallPlatformServices();
      Preload();
      engine.scenes().AddSceneFolder(content / "scenes");
      engine.scenes().AddSceneFolder(content / "levels");
      if (!engine.scenes().LoadMainScene("Main")) {
        state.SkipWithError("the main scene cannot be built");
        return;
      }
      engine.Step(Engine::kHeadlessFrame);
      state.PauseTiming();
      state.counters["rss_mb"] = ResidentMb();
      engine.scenes().UnloadAll();
    }
    state.ResumeTiming();
  }
  Sprites::Clear();
  Sprites::SetCacheFolder({});
  fs::remove_all(dir);
}

fs::path Program() {
  const char* other = std::getenv("LUMEN_PROGRAMS_DIR");
  if (other && *other) return fs::path(other) / "src/app/lumenhaus";
  // bench/<program> sits beside src/ in the build tree.
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "src/app/lumenhaus";
}

// The program run to its end: wall time from start to exit, and its peak resident memory.
void BM_Program(benchmark::State& state, bool headless, int frames) {
  const fs::path dir = Scratch("program");
  const std::string app = Program().string();
  if (!headless && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  // Warm: the cache a first start leaves (a program without one ignores the folder).
  const std::string cache = (dir / "cache").string();
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  double peakMb = 0;
  auto runOnce = [&] {
    fs::remove_all(dir / "data");
    const std::string data = (dir / "data").string(), n = std::to_string(frames);
    std::vector<const char*> argv = {app.c_str()};
    if (headless) argv.push_back("--headless");
    for (const char* a : {"--data-dir", data.c_str(), "--seed", "1", "--frames", n.c_str()}) argv.push_back(a);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const bool started =
        posix_spawn(&pid, app.c_str(), &fa, nullptr, const_cast<char**>(argv.data()), environ) == 0;
    posix_spawn_file_actions_destroy(&fa);
    if (!started) return false;
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  if (!runOnce()) {
    state.SkipWithError("the program failed");
    return;
  }
  for (auto _ : state)
    if (!runOnce()) state.SkipWithError("the program failed");
  state.counters["peak_rss_mb"] = peakMb;
  unsetenv("XDG_CACHE_HOME");
  fs::remove_all(dir);
}

}  // namespace

// The programs first: a child's peak memory counts the pages it shares with this process until
// it starts the program, so they run while this process is still small.
BENCHMARK_CAPTURE(BM_Program, headless_first_frame, true, 1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Program, headless_10s, true, 600)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Program, window_main_menu, false, 1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Preload, cold_one_thread, Cache::None, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Preload, cold_threads, Cache::Cold, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Preload, warm, Cache::Warm, true)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_FirstFrame, no_cache, Cache::None)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_FirstFrame, warm, Cache::Warm)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
