#pragma once
// The level-flow manager of the main scene: the level counter and its wrap after the last level,
// the entry points of the scene transitions, the end-of-level sequence, the per-level flags read
// by the ad placements, the build version check and the count of collected box cutters.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/instance.h"
#include "platform/core/signal.h"
#include "platform/save/save_journal.h"
#include "services/game_flow.h"
#include "shell/game_loader.h"

namespace lumen {

class AdManager;
class IAPManager;
class MessagePopup;
class PrivacyPolicyPopup;
class ReviewPrompt;
class Scene;
class ViewGameOver;
class ViewGamePlay;
class ViewLoading;
class ViewMainMenu;

class GameManager : public GameFlow {
 public:
  static constexpr float kVersionCheckDelay = 3;

  /// The manager of the main scene, from its creation on; null when there is none.
  static inline Instance<GameManager> instance;

  std::string android_link, ios_link, default_link;
  std::unique_ptr<GameLoader> gameLoader;
  Ref<MessagePopup> messagePopup;

  /// The newest known build starts as the app's own version, so a fresh install is never told
  /// to update before the remote configuration has named a newer build.
  GameManager();
  /// The screens and services of the main scene that the level flow drives.
  void Construct(ViewLoading* loading, ViewMainMenu* menu, ViewGamePlay* play, ViewGameOver* complete,
                 PrivacyPolicyPopup* privacy, AdManager* ads, ReviewPrompt* review, IAPManager* store);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// 3 s after start: the update popup when the app is known to be older by then.
  Routine GetVersionCheck();
  void CheckForVersion();
  void LoadMetaGame() override;
  void LoadLevel() override;
  /// "CurrentLevelPreference", corrected to 1 (stored, one error logged) when outside
  /// 1..maxLevel.
  int StoredLevel();
  void LoadLevel(int levelNumber) override;
  void ReloadGame() override { LoadLevel(currentLevel); }
  /// Opens level `levelNumber` as if the player had pressed Play on it: it becomes the stored
  /// current level and loads over the main menu (a level started from the command line).
  void PlayLevel(int levelNumber);
  void GoToHome(int unloadLevel) override;
  void GoToHome() { GoToHome(currentLevel); }
  /// The level is won: advances the counter once per level and, `delay` seconds later, shows
  /// the level complete screen, asks for a review and for the level-end interstitial.
  void GameOver(float delay) override;
  void CutterDetected() override;
  void HideMainMenu() override;
  int CollectedCutters() const override { return cutterCounter; }
  std::string GetStoreLink() const override { return android_link; }

  /// A transition away from `scene` has started: from now until it is unloaded nothing of it
  /// wins, pays or ends anything (its water may still be running under the loading screen).
  void LeaveScene(Scene* scene);
  bool LeavingLevel() const override { return leavingScene_ != 0; }
  bool IsLeaving(const Component* c) const override;
  bool ChangingScene() const override { return gameLoader && gameLoader->busy(); }

 private:
  int leavingScene_ = 0;  // handle of the scene being left, 0 for none
  Ref<ViewGamePlay> gamePlay_;
  Ref<ViewGameOver> levelComplete_;
  Ref<ViewMainMenu> mainMenu_;
  Ref<PrivacyPolicyPopup> privacyPolicy_;
  Ref<AdManager> ads_;
  Ref<ReviewPrompt> review_;
  Ref<IAPManager> store_;
  GameLoader::Parts loaderParts_;
  ListenerId adsRemovedListener_ = 0;
  void LeaveActiveLevel();
  void ShowUpdateMessage();
  Routine AfterGameOver(float delay, SaveTransaction save);
};

}  // namespace lumen
