// lumenhaus: command line, data folders, and the frame loop: in a window, or headless on a fixed
// 1/60 s frame (optionally driven by a script).
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>

#include "app_window.h"
#include "autoplay.h"
#include "web_app.h"
#include "platform/core/asset_worker.h"
#include "platform/assets/sprites.h"
#include "platform/automation/presentation.h"
#include "platform/automation/script_driver.h"
#include "platform/core/atomic_file.h"
#include "platform/core/clock.h"
#include "platform/core/data_paths.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_dispatcher.h"
#include "platform/core/random.h"
#include "platform/core/di_container.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/prefs_system.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/services/device_info.h"
#include "platform/services/platform_services.h"
#include "platform/services/window_overlays.h"
#include "shell/game_manager.h"
#include "platform/save/json_read.h"

namespace fs = std::filesystem;
using namespace lumen;

namespace {

// SIGINT and SIGTERM end the run before the next frame; the usual shell code 128 + signal says why.
std::atomic<bool> gStop{false};
volatile std::sig_atomic_t gSignal = 0;
// Two stores and nothing more: a handler can interrupt the main thread anywhere, even inside an
// allocation or a log write, so logging and saving wait for the end of main. The number goes in
// before the flag, so a loop that stops on gStop finds gSignal already set.
void OnSignal(int sig) {
  gSignal = sig;
  gStop = true;
}

// A variable set to an empty string counts as unset. With neither variable the data lands under
// the current folder, so it then depends on where the game is started.
fs::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "lumenhaus";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/lumenhaus";
  return fs::current_path() / "lumenhaus-data";
}

// Packed art kept between runs: $XDG_CACHE_HOME/lumenhaus, else ~/.cache/lumenhaus.
fs::path DefaultCacheDir() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return fs::path(xdg) / "lumenhaus";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache/lumenhaus";
  // The empty path means no cache folder, the same value that --cache-dir none passes on.
  return {};
}

// A missing file quietly means "Main"; a file that does not parse or lacks the string logs an
// error and means "Main" too. Whether the scene exists is not checked here: main does that with
// HasSceneFile.
std::string MainSceneName(const fs::path& content) {
  auto text = ReadFile(content / "settings/app.json");
  if (!text) return "Main";
  auto j = ParseJson(*text);
  if (j.is_discarded() || !j.contains("mainScene") || !j["mainScene"].is_string()) {
    Log::Error("settings/app.json: needs a \"mainScene\" string; using \"Main\"");
    return "Main";
  }
  return j["mainScene"].get<std::string>();
}

// Frame rate and orientation from settings/display.json; a missing file keeps the defaults.
void ApplyDisplaySettings(const fs::path& content) {
  auto text = ReadFile(content / "settings/display.json");
  if (!text) return;
  auto j = ParseJson(*text);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("settings/display.json: not a JSON object; using the default frame rate and orientation");
    return;
  }
  // Each key is taken on its own, and a value of the wrong type is passed over without a message:
  // 59.5 or "60" leaves the frame rate as it was.
  if (j.contains("targetFrameRate") && j["targetFrameRate"].is_number_integer())
    Screen::SetTargetFrameRate(j["targetFrameRate"].get<int>());
  if (j.contains("orientation") && j["orientation"].is_string())
    Screen::SetOrientation(j["orientation"] == "landscape" ? ScreenOrientation::Landscape : ScreenOrientation::Portrait);
}

// Whole numbers in [lo, hi], checked on the text so a value that does not fit is a usage error.
CLI::Validator WholeNumber(int64_t lo, uint64_t hi) {
  // CLI11 takes an empty string from a validator as acceptance and other text as the error to
  // print. The bounds are captured by value because the lambda runs during parse, after this
  // function has returned.
  return CLI::Validator(
      [lo, hi](std::string& s) -> std::string {
        const char* b = s.data();
        const char* e = b + s.size();
        // Text with a minus sign is read as signed and the rest as unsigned, since no single
        // 64-bit type holds both negative numbers and seeds up to UINT64_MAX. Trailing characters
        // fail end == e, so "-5x" falls through to the last message.
        if (s.starts_with('-')) {
          int64_t v = 0;
          auto [end, ec] = std::from_chars(b, e, v);
          if (ec == std::errc() && end == e && b != e && v < lo) return lo == 0 ? "must be ≥ 0" : "must be ≥ " + std::to_string(lo);
          if (ec == std::errc() && end == e && v >= lo) return "";
          if (ec == std::errc::result_out_of_range) return "must be ≥ " + std::to_string(lo);
        } else {
          uint64_t v = 0;
          auto [end, ec] = std::from_chars(b, e, v);
          if (ec == std::errc() && end == e && b != e) return v <= hi ? "" : "must be at most " + std::to_string(hi);
          // On overflow from_chars still moves end past the digits, so 18446744073709551616 gets
          // the upper bound message, while the same digits followed by a letter get the general
          // one.
          if (ec == std::errc::result_out_of_range && end == e) return "must be at most " + std::to_string(hi);
        }
        return "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not \"" + s + "\"";
      },
      "INT", "whole number");
}

// A scene the game can start with: content/scenes/NAME.json or content/levels/NAME.json.
bool HasSceneFile(const fs::path& content, const std::string& name) {
  // The error_code overload turns a path that cannot be examined into false instead of an
  // exception.
  std::error_code ec;
  return fs::is_regular_file(content / "scenes" / (name + ".json"), ec) || fs::is_regular_file(content / "levels" / (name + ".json"), ec);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"lumenhaus — physics puzzles that decorate a house"};
  bool headless = false, showVersion = false;
  std::string dataDir, now, contentDir = LUMEN_CONTENT_DIR;
  // Optional, so that --seed 0 is a seed of its own and not the same as giving none.
  std::optional<uint64_t> seed;
  // -1 means no limit and comes from leaving the option out, since the validator refuses negative
  // numbers.
  int frames = -1;
  app.add_flag("--headless", headless, "Run without a window on a fixed 1/60 s frame");
  app.add_option("--data-dir", dataDir, "Folder for preferences, saves, logs and screenshots");
  app.add_option("--seed", seed, "Seed of all game randomness")->check(WholeNumber(0, UINT64_MAX));
  app.add_option("--now", now, "Local date and time to start the clock at, YYYY-MM-DDTHH:MM:SS");
  app.add_option("--frames", frames, "Run this many frames, then exit")->check(WholeNumber(0, INT32_MAX));
  std::string cacheDir;
  app.add_option("--cache-dir", cacheDir, "Folder for the art packed between runs (default: the user's cache folder; \"none\": keep none)");
  app.add_option("--content", contentDir, "Folder of the game's content (default: the build's)");
  app.add_flag("--version", showVersion, "Print the version and exit");
  std::string script, screenshot, sceneName;
  bool showColliders = false;
  app.add_flag("--show-colliders", showColliders, "Draw the outlines of pickable and colliding shapes");
  app.add_option("--scene", sceneName, "Start with this scene instead of the main one (a level to try out)");
  app.add_option("--script", script, "Play this driver script (with --headless), then exit with its result");
  app.add_option("--screenshot", screenshot, "After the last frame, save the picture as this PNG");
  bool autoplay = false;
  int rounds = 1;
  app.add_flag("--autoplay", autoplay, "Play every level and finish the house as a player would (with --headless)");
  app.add_option("--rounds", rounds, "With --autoplay: play the whole game this many times, each as a new player")
      ->check(WholeNumber(1, 1000));
#ifdef __EMSCRIPTEN__
  bool fixedStep = false;
  app.add_flag("--fixed-step", fixedStep, "Step 1/60 s of game time every frame, whatever the page's frame rate");
#endif
  // Every usage error ends with CLI11's message and one exit code; --help still exits 0.
  constexpr int kUsage = 2;
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help through the same exception as a bad option. app.exit prints the text
    // and returns 0 for help; its other codes collapse into kUsage.
    const int code = app.exit(e);
    return code == 0 ? 0 : kUsage;
  }

  if (showVersion) {
    std::cout << "lumenhaus " << LUMEN_VERSION << "\n";
    return 0;
  }
  if (!script.empty() && !headless) {
    std::cerr << "lumenhaus: --script runs headless; add --headless\n";
    return kUsage;
  }
  if (autoplay && (!headless || !script.empty() || !sceneName.empty())) {
    std::cerr << "lumenhaus: --autoplay runs headless from the main scene; add --headless, without --script or --scene\n";
    return kUsage;
  }
  // Read before anything starts: a folder, a device or an oversized file is a usage error.
  std::optional<std::string> scriptText;
  if (!script.empty()) {
    std::string error;
    scriptText = ScriptDriver::ReadScript(script, error);
    if (!scriptText) {
      std::cerr << "lumenhaus: --script " << error << "\n";
      return kUsage;
    }
  }
  {
    // Content is checked before the data folder is created, so a mistyped path leaves nothing
    // behind. The main scene must exist even with --scene, because a level is started inside it.
    std::error_code ec;
    if (!fs::is_directory(contentDir, ec)) {
      std::cerr << "lumenhaus: --content " << contentDir << ": no such folder\n";
      return kUsage;
    }
    const std::string mainScene = MainSceneName(contentDir);
    if (!HasSceneFile(contentDir, mainScene)) {
      std::cerr << "lumenhaus: --content " << contentDir << " holds no " << mainScene << " scene (scenes/" << mainScene
                << ".json)\n";
      return kUsage;
    }
    if (!sceneName.empty() && !HasSceneFile(contentDir, sceneName)) {
      std::cerr << "lumenhaus: --scene " << sceneName << ": " << contentDir << " holds no scene of that name\n";
      return kUsage;
    }
  }

  fs::path data = dataDir.empty() ? DefaultDataDir() : fs::path(dataDir);
  std::error_code ec;
  fs::create_directories(data, ec);
  if (ec) {
    std::cerr << "lumenhaus: cannot create the data folder " << data << ": " << ec.message() << "\n";
    return 1;
  }
  Log::OpenLogFile(data / "logs");
  // Crash tests arm one fault of the atomic writer ("fsync:3:exit") in the real game.
  const char* writeFault = std::getenv("LUMEN_WRITE_FAULT");
  // Armed before the preferences are opened, so the fault is in place for their first write. A
  // value that does not parse ends the run instead of playing on without the fault.
  if (writeFault) {
    auto fault = testing::ParseWriteFault(writeFault);
    if (!fault) {
      std::cerr << "lumenhaus: LUMEN_WRITE_FAULT wants OP:N:fail|exit, not \"" << writeFault << "\"\n";
      return kUsage;
    }
    testing::SetWriteFault(fault);
  }

  // The clock and the seed are set before the engine exists, so start-up code already sees them.
  if (!now.empty()) {
    auto start = DateTime::Parse(now);
    if (!start) {
      std::cerr << "lumenhaus: --now wants YYYY-MM-DDTHH:MM:SS, not \"" << now << "\"\n";
      return kUsage;
    }
    Clock::Override(*start);
  }
  Random::InitState(seed ? *seed : std::random_device{}());

  DataPaths paths;
  paths.content = contentDir;
  paths.data = data;
  DataPaths::Set(paths);
  // Declared outside the block below, so the store outlives the engine and is still there for
  // Prefs::Save after the block.
  PrefsStore prefs = PrefsStore::Open(data / "prefs.json");
  PrefsScope prefsScope(prefs);

  // From here a signal no longer kills the process. One that arrives during start-up just raises
  // the flag, and the plain headless loop below then runs no frame.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  int rc = 0;
  {
    fs::path content(contentDir);
    ApplyDisplaySettings(content);
    DeviceInfo::LoadInstalledApps(content / "settings/installed_apps.json");
    // Headless runs (tests, CI) note links in the log instead of launching a browser.
    if (headless) DeviceInfo::SetOpener([](const std::string&) { return true; });
    // Declared before the engine and so destroyed after it: the presentation installed in the
    // engine is given this window's renderer.
    AppWindow window;
    WindowOverlays overlays;  // outlives the engine's services it is installed on
    PresentationOptions po;
    po.headless = headless;
    po.audioDevice = !headless;
    if (Screen::orientation() == ScreenOrientation::Landscape) std::swap(po.width, po.height);
    if (!headless) {
      std::string error;
      if (!window.Open("lumenhaus", error)) {
        std::cerr << "lumenhaus: no window: " << error << " (run with --headless where there is no display)\n";
        return 1;
      }
      po.window = window.window();
      po.renderer = window.renderer();
    }
    Engine engine;
    Presentation presentation = InstallPresentation(engine, po);
    presentation.render->showColliders = showColliders;
    if (!headless) {
      // Art is rasterised at the display's pixel density.
      int ww = 1, wh = 1, dw = 1, dh = 1;
      // Window size is in screen units, output size in pixels: a window 900 units high with 1800
      // pixels of output gives a scale of 2. The max keeps the divisor from being zero.
      SDL_GetWindowSize(window.window(), &ww, &wh);
      SDL_GetRendererOutputSize(window.renderer(), &dw, &dh);
      Sprites::SetDisplayScale(static_cast<float>(dh) / std::max(1, wh));
    }
    engine.AddSystem(std::make_unique<PrefsFlushSystem>());
    InstallPlatformServices();
    if (!headless) overlays.Install();
    // Headless frames wait for the asset work asked of them, so a run repeats frame for frame;
    // a window never waits and shows what has arrived.
    if (!headless) Instance<AssetWorker>::Require().SetDelivery(AssetWorker::Delivery::WhenReady);
    // The art is read from the cache, or rasterised on the asset worker, before the first frame.
    Sprites::SetCacheFolder(cacheDir == "none" ? fs::path() : cacheDir.empty() ? DefaultCacheDir() : fs::path(cacheDir));
    Sprites::PreloadArtAsync(nullptr);
    // Start-up waits for the art here in a window too, and then runs what is pending for the main
    // thread before a scene is loaded.
    Instance<AssetWorker>::Require().Drain();
    MainThreadDispatcher::RunPending();
    engine.scenes().AddSceneFolder(content / "scenes");
    engine.scenes().AddSceneFolder(content / "levels");
    // A level is started inside the main scene, as Play would start it; any other scene (a
    // fixture) is opened on its own.
    const int level = GameManager::LevelNumberOf(sceneName);
    const std::string first = sceneName.empty() || level > 0 ? MainSceneName(content) : sceneName;
    // The level flow is the one the main scene binds.
    auto boundFlow = [&engine]() -> GameManager* {
      // Looked up at each call instead of kept, because the frame stepped between the two uses
      // runs game code. Null when the scene or its container is absent, or no GameManager is
      // bound.
      Scene* main = engine.scenes().mainScene();
      return main && main->container() ? main->container()->TryResolve<GameManager>() : nullptr;
    };
    if (!engine.scenes().LoadMainScene(first)) {
      rc = 1;
    } else if (level > 0 && !boundFlow()) {
      std::cerr << "lumenhaus: the main scene has no GameManager to start " << sceneName << "\n";
      rc = 1;
    } else {
      if (level > 0) {
        // Not counted against --frames: a headless level run with --frames 10 steps 11 times.
        engine.Step(Engine::kHeadlessFrame);  // the screens take their start-up places first
        if (GameManager* flow = boundFlow()) flow->PlayLevel(level);
      }
      Log::Info("lumenhaus {} started (data dir {})", LUMEN_VERSION, data.string());
      if (autoplay) {
        AutoplayOptions ao;
        ao.rounds = rounds;
        ao.mainScene = MainSceneName(content);
        ao.content = content;
        ao.data = data;
        ao.stop = &gStop;
        rc = RunAutoplay(engine, presentation.render, ao, std::cout);
      } else if (!script.empty()) {
        ScriptDriver driver(engine, data, presentation.render, std::cout, std::cerr);
        driver.StopWhen(&gStop);
        rc = driver.RunText(*scriptText, script);
      } else if (headless) {
        // The flag is tested before each frame, so a stop takes effect between frames. --frames 3
        // steps i = 0, 1 and 2, --frames 0 steps nothing here, and a negative count runs until a
        // signal.
        for (int i = 0; !gStop && (frames < 0 || i < frames); ++i) engine.Step(Engine::kHeadlessFrame);
      } else {
#ifdef __EMSCRIPTEN__
        // The page owns the loop: this returns only through the browser, never here.
        web::RunInPage(engine, window, *presentation.render, data, fixedStep);
#endif
        window.Run(engine, *presentation.render, gStop, frames);
      }
      // Taken inside the block, while the engine and the renderer still exist. A failure here
      // turns 0 into 1 but leaves a script's own failing code as it is.
      if (!screenshot.empty()) {
        std::string error;
        if (!presentation.render->Screenshot(screenshot, &error)) {
          std::cerr << "lumenhaus: screenshot failed: " << error << "\n";
          if (rc == 0) rc = 1;
        }
      }
    }
  }
  // The window and the engine are gone by now, so preferences set while they shut down are
  // included.
  Prefs::Save();
  // Printed after the save so that its calls are in the counts: writes, fsyncs and renames, in
  // that order.
  if (writeFault)
    std::cerr << "write calls: " << testing::WriteOpsSeen(testing::WriteOp::Write) << " "
              << testing::WriteOpsSeen(testing::WriteOp::Fsync) << " " << testing::WriteOpsSeen(testing::WriteOp::Rename)
              << "\n";
  // A signal outranks the result in rc: SIGINT (2) gives 130 and SIGTERM (15) gives 143.
  if (gSignal) {
    Log::Info("lumenhaus stopped by signal {}", static_cast<int>(gSignal));
    return 128 + gSignal;
  }
  return rc;
}
