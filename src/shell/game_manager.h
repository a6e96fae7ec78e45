#pragma once
// The level-flow manager of the main scene: the level counter and its wrap after the last level,
// the entry points of the scene transitions, the end-of-level sequence, the per-level flags read
// by the ad placements, the build version check and the count of collected box cutters.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/instance.h"
#include "platform/save/save_journal.h"
#include "services/game_flow.h"
#include "shell/game_loader.h"

namespace lumen {

class MessagePopup;
class Scene;

class GameManager : public Behaviour, public GameFlow {
 public:
  static constexpr const char* currentLevelPreference = "CurrentLevelPreference";
  static constexpr const char* totalCutterDetectedPreference = "TotalCutterDetected";
  static constexpr const char* openBoxPreference = "OpenBoxPrerence";
  static constexpr float kVersionCheckDelay = 3;

  /// The manager of the main scene, from its creation on; null when there is none.
  static inline Instance<GameManager> instance;

  std::string android_link, ios_link, default_link;
  bool isGameOver = false;
  std::unique_ptr<GameLoader> gameLoader;
  int maxLevel = 10;
  int score = 0;
  Ref<MessagePopup> messagePopup;
  int cutterCounter = 0;

  /// The newest known build starts as the app's own version, so a fresh install is never told
  /// to update before the remote configuration has named a newer build.
  GameManager();
  void Awake() override;
  void OnDestroy() override;

  /// 3 s after start: the update popup when the app is known to be older by then.
  Routine GetVersionCheck();
  void CheckForVersion();
  void StartGame() { isGameOver = false; }
  void LoadMetaGame();
  /// The level stored under "CurrentLevelPreference".
  void LoadLevel();
  /// "CurrentLevelPreference", corrected to 1 (stored, one error logged) when outside
  /// 1..maxLevel.
  int StoredLevel();
  /// Level `levelNumber` (not stored).
  void LoadLevel(int levelNumber);
  void ReloadGame() { LoadLevel(currentLevel); }
  /// Opens level `levelNumber` as if the player had pressed Play on it: it becomes the stored
  /// current level and loads over the main menu (a level started from the command line).
  void PlayLevel(int levelNumber);
  /// N for a scene named "Level_N" (N >= 1), else 0.
  static int LevelNumberOf(const std::string& sceneName);
  /// Back to the meta scene, unloading "Level_" + `unloadLevel`.
  void GoToHome(int unloadLevel);
  void GoToHome() { GoToHome(currentLevel); }
  /// The level is won: advances the counter once per level and, `delay` seconds later, shows
  /// the level complete screen, asks for a review and for the level-end interstitial.
  void GameOver(float delay) override;
  void AddScore(int point) { score += point; }
  void CutterDetected() override;
  int CollectedCutters() const override { return cutterCounter; }
  std::string GetStoreLink() const { return android_link; }

  /// A transition away from `scene` has started: from now until it is unloaded nothing of it
  /// wins, pays or ends anything (its water may still be running under the loading screen).
  void LeaveScene(Scene* scene);
  /// True while a level scene is being left.
  bool LeavingLevel() const { return leavingScene_ != 0; }
  /// True when `c` belongs to the scene being left.
  bool IsLeaving(const Component* c) const override;

 private:
  int leavingScene_ = 0;  // handle of the scene being left, 0 for none
  void LeaveActiveLevel();
  void ShowUpdateMessage();
  Routine AfterGameOver(float delay, SaveTransaction save);
};

}  // namespace lumen
