#pragma once
// The level flow as the folders below the shell see it: the level counter and the per-level
// flags, the scene transitions and the end of a level. GameManager (shell) is the one
// implementation; the main scene binds it as "GameFlow", so lower folders are injected with it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace lumen {

/// A version of two to four dot-separated non-negative integers ("1.2", "1.10.3").
struct VersionNumber {
  std::vector<long long> parts;
  /// nullopt when `text` is not such a version.
  static std::optional<VersionNumber> Parse(std::string_view text);
  /// Component by component; a missing component ranks below a present one (1.0 < 1.0.0).
  static int Compare(const VersionNumber& a, const VersionNumber& b);
};

class GameFlow : public Behaviour {
 public:
  /// Preference of the level to play next (1..maxLevel).
  static constexpr const char* currentLevelPreference = "CurrentLevelPreference";
  /// Preference of the number of box cutters collected towards the box game.
  static constexpr const char* totalCutterDetectedPreference = "TotalCutterDetected";
  /// Preference "true" while the box game is waiting to be opened.
  static constexpr const char* openBoxPreference = "OpenBoxPrerence";

  int currentLevel = 1;
  int maxLevel = 10;
  bool isGameOver = false;
  bool IsLevelSkipped = false;
  bool IsLevelQuit = false;
  bool Restarted = false;
  int score = 0;
  int cutterCounter = 0;
  std::string target_build_version = "1.0";
  std::string application_version;
  bool isOlderVersion = false;

  /// N for a scene named "Level_N" (N >= 1), else 0.
  static int LevelNumberOf(const std::string& sceneName);

  /// Stores `build_version` and compares it with the app's version: "version1 is greater",
  /// "versions are equal", or sets isOlderVersion (never cleared). Throws std::invalid_argument
  /// when either text is not a version number (isOlderVersion then stays as it was).
  virtual void SetBuildVersion(const std::string& build_version);

  void StartGame() { isGameOver = false; }
  void AddScore(int point) { score += point; }

  /// From the main menu into the meta scene.
  virtual void LoadMetaGame() = 0;
  /// The level stored under currentLevelPreference.
  virtual void LoadLevel() = 0;
  /// Level `levelNumber` (not stored).
  virtual void LoadLevel(int levelNumber) = 0;
  /// The current level again from its start.
  virtual void ReloadGame() = 0;
  /// Back to the meta scene, unloading "Level_" + `unloadLevel`.
  virtual void GoToHome(int unloadLevel) = 0;
  /// Hides the main menu (the house starts a level without it).
  virtual void HideMainMenu() = 0;
  /// The level is won; the complete screen follows `delay` seconds later.
  virtual void GameOver(float delay) = 0;
  /// One more box cutter collected.
  virtual void CutterDetected() = 0;
  /// Cutters collected since the box game last spent them.
  virtual int CollectedCutters() const = 0;
  /// True while a level scene is being left.
  virtual bool LeavingLevel() const = 0;
  /// True when `c` belongs to the scene being left.
  virtual bool IsLeaving(const Component* c) const = 0;
  /// True from the start of a scene transition until its scenes are switched.
  virtual bool ChangingScene() const = 0;
  /// The store page of this game.
  virtual std::string GetStoreLink() const = 0;
};

}  // namespace lumen
