/*
 * Gives each test a private game: the constructor builds a temporary data folder, a preference
 * store, reset device state and a headless presentation, and the destructor undoes this around the
 * scene unload. A test then calls Boot to load the main scene, and the other helpers work on
 * whatever scenes are loaded. Input and waiting advance the engine through Frames, so time moves
 * only when a test or a helper steps it. Drive hands the same engine to a script instead.
 */
#include "support/game_fixture.h"

#include <unistd.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/assets/sprites.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/automation/script_driver.h"
#include "platform/automation/selector.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/input/pointer_input.h"
#include "platform/core/content_root.h"
#include "platform/render/screen.h"
#include "platform/save/save_paths.h"
#include "platform/services/analytics_service.h"
#include "platform/services/device_info.h"
#include "platform/services/service_paths.h"
#include "platform/ui/text.h"

namespace lumen::testing {

GameFixture::GameFixture(uint64_t seed, int width, int height, bool shippedLevels) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps test processes running at the same time out of each other's folders.
  std::string name = std::string("lumen-game-") + info->test_suite_name() + "-" + info->name() + "-" +
                     std::to_string(::getpid());
  // Parameterized tests have slashes in their names, as in Suite/Test/0, which would otherwise
  // become nested folders.
  for (char& c : name)
    if (c == '/') c = '_';
  dir = std::filesystem::temp_directory_path() / name;
  // A killed run never reaches the destructor, and process ids get reused, so leftovers may exist
  // here.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "saves");
  store = std::make_unique<PrefsStore>(PrefsStore::Open(dir / "prefs.json"));
  scope = std::make_unique<PrefsScope>(*store);
  Random::InitState(seed);
  Screen::Reset();
  DeviceInfo::Reset();
  // Installed after the reset, which would otherwise come between the opener and the test. The
  // lambda holds this fixture's address, so it must not outlive the fixture.
  DeviceInfo::SetOpener([this](const std::string& url) {
    openedLinks.push_back(url);
    return true;
  });
  const std::filesystem::path content(LUMEN_CONTENT_DIR);
  DataPaths folders;
  folders.content = content;
  folders.data = dir;
  paths = std::make_unique<DataPaths::Scope>(folders);
  PresentationOptions o;
  o.width = width;
  o.height = height;
  presentation = InstallPresentation(engine, o);
  engine.scenes().AddSceneFolder(content / "scenes");
  if (shippedLevels)
    engine.scenes().AddSceneFolder(content / "levels");
  else
    engine.scenes().AddSceneFolder(std::filesystem::path(LUMEN_FIXTURES_DIR) / "shell");
}

GameFixture::~GameFixture() {
  // Scenes go first, while the preference store and its scope still exist for anything that runs
  // during unloading.
  engine.scenes().UnloadAll();
  DeviceInfo::Reset();
  // The scope was built on a reference to the store, so it has to end before the store does.
  scope.reset();
  store.reset();
  // The error_code overload reports a failed removal without throwing, which in a destructor would
  // end the program.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

bool GameFixture::Boot() {
  if (!engine.scenes().LoadMainScene("Main")) return false;
  Frames(1);
  return true;
}

bool GameFixture::WaitUntil(const std::function<bool()>& done, double timeout) {
  // The condition is tested before each step, so one that already holds costs no frame. With a
  // timeout of 0 the loop still steps one frame, and the final check sees its result.
  for (double t = 0; t <= timeout; t += Engine::kHeadlessFrame) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

GameObject* GameFixture::Find(const std::string& selector) const { return Selector::Resolve(selector); }

bool GameFixture::Tap(const std::string& selector) {
  GameObject* target = Find(selector);
  if (!target) {
    lastTapError = "no object at " + selector;
    return false;
  }
  Vector2 point;
  if (auto why = ScriptDriver::Unreachable(target, point)) {
    lastTapError = *why;
    return false;
  }
  // Press and release fall in separate frames, so the game sees the button held for one frame
  // before it is let go. A successful tap therefore advances the game by two frames.
  PointerInput::QueuePointer({0, PointerAction::Move, point});
  PointerInput::QueuePointer({0, PointerAction::Down, point});
  Frames(1);
  PointerInput::QueuePointer({0, PointerAction::Up, point});
  Frames(1);
  return true;
}

std::string GameFixture::TextOf(const std::string& selector) const {
  Text* t = Get<Text>(selector);
  return t ? t->text : std::string();
}

std::vector<std::string> GameFixture::Events() const {
  std::vector<std::string> names;
  AnalyticsService* s = Instance<AnalyticsService>::TryGet();
  if (!s) return names;
  for (const std::string& line : s->LastEvents(100000)) {
    // With exceptions turned off, a malformed line parses to a discarded value, which is not an
    // object and is skipped.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.contains("name")) names.push_back(j["name"].get<std::string>());
  }
  return names;
}

std::string GameFixture::ActiveScene() const {
  Scene* s = Scenes().GetActiveScene();
  return s ? s->name() : std::string();
}

int GameFixture::Drive(const std::string& script) {
  std::ostringstream out, err;
  ScriptDriver driver(engine, dir, presentation.render, out, err);
  const int rc = driver.RunText(script, "fixture.script");
  driverOutput = out.str() + err.str();
  return rc;
}

}  // namespace lumen::testing
