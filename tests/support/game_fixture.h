#pragma once
// Boots the main scene headless as a fresh install would meet it: a temporary data dir with its
// own preference store, the presentation systems (drawing, canvases, pointer input, null audio
// device), the fixture scenes "Meta" and "Level_1".."Level_10", and a fixed seed. Taps go through
// the pointer input path, so a covered or disabled button does not react.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/presentation.h"
#include "platform/core/data_paths.h"
#include "platform/core/engine_fixture.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"

namespace lumen::testing {

class GameFixture : public EngineTest {
 public:
  /// `width`×`height`: the headless screen (screenshots use the full portrait size). With
  /// `shippedLevels` the level scenes are the game's own (content/levels), not the fixtures.
  explicit GameFixture(uint64_t seed = 7, int width = 180, int height = 320, bool shippedLevels = false);
  ~GameFixture() override;

  /// Loads the main scene and runs its first frame; false when it cannot be built.
  bool Boot();
  /// Game time passes in headless frames.
  void Wait(double seconds) { engine.StepSeconds(seconds); }
  void Frames(int n) { engine.StepFrames(n); }
  /// Steps frames until `done` or `timeout` seconds; false on timeout.
  bool WaitUntil(const std::function<bool()>& done, double timeout);

  /// Taps the object at `selector` (driver selectors); false, with `lastTapError`, when it
  /// cannot be reached (hidden, covered, disabled).
  bool Tap(const std::string& selector);
  GameObject* Find(const std::string& selector) const;
  template <class T>
  T* Get(const std::string& selector) const {
    GameObject* go = Find(selector);
    return go ? go->GetComponent<T>() : nullptr;
  }
  /// The label text of the object at `selector` ("" when none).
  std::string TextOf(const std::string& selector) const;
  /// Names of the analytics events logged this run, oldest first.
  std::vector<std::string> Events() const;
  /// The active scene's name.
  std::string ActiveScene() const;
  /// Stores balances as an existing player's before the meta scene starts: a new player starts
  /// with only the first task's price, and the first run keeps stored balances.
  void GiveBalances(int stars, int gems) {
    Prefs::SetInt("stars", stars);
    Prefs::SetInt("gems", gems);
  }
  /// Runs a driver script against the game; the driver's exit code (its output and messages
  /// in `driverOutput`).
  int Drive(const std::string& script);

  std::filesystem::path dir;
  std::unique_ptr<DataPaths::Scope> paths;
  std::unique_ptr<PrefsStore> store;
  std::unique_ptr<PrefsScope> scope;
  Presentation presentation;
  std::string lastTapError;
  /// Links the game handed to the device's opener (no browser is launched in tests).
  std::vector<std::string> openedLinks;
  std::string driverOutput;
};

}  // namespace lumen::testing
