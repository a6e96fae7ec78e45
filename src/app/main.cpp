// lumenhaus: command line, data folders, and the frame loop (headless for now; the window comes
// with the presentation layer).
#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/core/atomic_file.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/prefs_system.h"
#include "platform/input/input_system.h"
#include "platform/save/save_paths.h"
#include "platform/services/platform_services.h"
#include "platform/services/service_paths.h"

namespace fs = std::filesystem;
using namespace lumen;

namespace {

std::atomic<bool> gStop{false};
void OnSignal(int) { gStop = true; }

fs::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "lumenhaus";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/lumenhaus";
  return fs::current_path() / "lumenhaus-data";
}

std::string MainSceneName(const fs::path& content) {
  auto text = ReadFile(content / "settings/app.json");
  if (!text) return "Main";
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.contains("mainScene") || !j["mainScene"].is_string()) {
    Log::Error("settings/app.json: needs a \"mainScene\" string; using \"Main\"");
    return "Main";
  }
  return j["mainScene"].get<std::string>();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"lumenhaus — physics puzzles that decorate a house"};
  bool headless = false, showVersion = false;
  std::string dataDir, now, contentDir = LUMEN_CONTENT_DIR;
  std::optional<uint64_t> seed;
  int frames = -1;
  app.add_flag("--headless", headless, "Run without a window on a fixed 1/60 s frame");
  app.add_option("--data-dir", dataDir, "Folder for preferences, saves, logs and screenshots");
  app.add_option("--seed", seed, "Seed of all game randomness");
  app.add_option("--now", now, "Local date and time to start the clock at, YYYY-MM-DDTHH:MM:SS");
  app.add_option("--frames", frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
  app.add_option("--content", contentDir, "Folder of the game's content (default: the build's)");
  app.add_flag("--version", showVersion, "Print the version and exit");
  CLI11_PARSE(app, argc, argv);

  if (showVersion) {
    std::cout << "lumenhaus " << LUMEN_VERSION << "\n";
    return 0;
  }
  if (!headless) {
    std::cerr << "lumenhaus: this build has no window yet; run it with --headless\n";
    return 1;
  }

  fs::path data = dataDir.empty() ? DefaultDataDir() : fs::path(dataDir);
  std::error_code ec;
  fs::create_directories(data, ec);
  if (ec) {
    std::cerr << "lumenhaus: cannot create the data folder " << data << ": " << ec.message() << "\n";
    return 1;
  }
  Log::OpenLogFile(data / "logs");

  if (!now.empty()) {
    auto start = DateTime::Parse(now);
    if (!start) {
      std::cerr << "lumenhaus: --now wants YYYY-MM-DDTHH:MM:SS, not \"" << now << "\"\n";
      return 2;
    }
    Clock::Override(*start);
  }
  Random::InitState(seed ? *seed : std::random_device{}());

  SavePaths::SetDataDir(data);
  SavePaths::SetContentDir(contentDir);
  ServicePaths::SetDataDir(data);
  ServicePaths::SetContentDir(contentDir);
  PrefsStore prefs = PrefsStore::Open(data / "prefs.json");
  PrefsScope prefsScope(prefs);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  int rc = 0;
  {
    Engine engine;
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<PrefsFlushSystem>());
    InstallPlatformServices();
    fs::path content(contentDir);
    engine.scenes().AddSceneFolder(content / "scenes");
    engine.scenes().AddSceneFolder(content / "levels");
    if (!engine.scenes().LoadMainScene(MainSceneName(content))) {
      rc = 1;
    } else {
      Log::Info("lumenhaus {} started (data dir {})", LUMEN_VERSION, data.string());
      for (int i = 0; !gStop && (frames < 0 || i < frames); ++i) engine.Step(Engine::kHeadlessFrame);
    }
  }
  Prefs::Save();
  return rc;
}
