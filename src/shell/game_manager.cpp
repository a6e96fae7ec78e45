/*
 * Runs the level flow as a loop. Loading a level marks the active one as being left, clears
 * isGameOver and starts a GameLoader routine on this object; a win enters through GameOver, which
 * advances the counter and leaves the rest to AfterGameOver. currentLevel holds the level in
 * memory, while a preference carries it between runs. leavingScene_ joins the two halves: it is
 * set before a level's transition starts and cleared by the listener added in Awake, and until
 * then GameOver and CutterDetected do nothing. Construct must run before Awake, which builds the
 * loader from the parts gathered there.
 */
#include "shell/game_manager.h"

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/services/device_info.h"
#include "screens/message_popup.h"
#include "screens/privacy_policy_popup.h"
#include "screens/view_main_menu.h"
#include "screens/view_game_over.h"
#include "screens/view_game_play.h"
#include "screens/view_loading.h"
#include "services/ad_manager.h"
#include "services/iap_manager.h"
#include "services/review_prompt.h"
#include "services/scene_bindings.h"
#include "persistence/player_counter.h"

namespace lumen {

GameManager::GameManager() { target_build_version = DeviceInfo::appVersion(); }

void GameManager::Construct(ViewLoading* loading, ViewMainMenu* menu, ViewGamePlay* play, ViewGameOver* complete,
                            PrivacyPolicyPopup* privacy, AdManager* ads, ReviewPrompt* review, IAPManager* store) {
  gamePlay_ = play;
  levelComplete_ = complete;
  mainMenu_ = menu;
  privacyPolicy_ = privacy;
  ads_ = ads;
  review_ = review;
  store_ = store;
  // Passing this as the flow lets the loader read Restarted once a level is in place. The loader
  // takes its own copy of the parts in Awake, so a later change here would not reach it.
  loaderParts_ = GameLoader::Parts{loading, menu, play, ads, this};
}

void GameManager::HideMainMenu() {
  if (ViewMainMenu* menu = mainMenu_.get()) menu->Hide();
}

void GameManager::Awake() {
  application_version = DeviceInfo::appVersion();
  instance = this;
  gameLoader = std::make_unique<GameLoader>(loaderParts_);
  currentLevel = StoredLevel();
  cutterCounter = Prefs::GetInt(totalCutterDetectedPreference, 0);
  // Ends the leaving state only when the marked scene itself is gone. Handles are compared because
  // on a restart the outgoing and incoming scenes share one name.
  Scenes().sceneUnloaded.AddListener(this, [this](Scene* scene) {
    if (scene && scene->handle() == leavingScene_) leavingScene_ = 0;
  });
  StartCoroutine(GetVersionCheck());
}

int GameManager::StoredLevel() {
  // The default of 1 lets a first run pass the range check without an error in the log.
  const int stored = Prefs::GetInt(currentLevelPreference, 1);
  if (stored >= 1 && stored <= maxLevel) return stored;
  // No scene exists for such a number: the loading screen would wait for it for ever.
  Prefs::SetInt(currentLevelPreference, 1);
  if (stored > maxLevel)
    Log::Error("------ All levels are completed! ------");
  else
    Log::Error("Stored level {} is out of range 1..{}, starting at level 1", stored, maxLevel);
  return 1;
}

void GameManager::OnDestroy() {
  // A newer manager may have taken over instance in its own Awake; the check keeps this one from
  // clearing it.
  if (instance == this) instance = nullptr;
}

// The store tells whoever asked about a purchase; the removal of ads is told by the level
// game's message popup, whoever asked.
void GameManager::OnEnable() {
  if (IAPManager* store = store_.get())
    adsRemovedListener_ = store->AdsRemoved.AddListener(this, [this] {
      if (MessagePopup* popup = messagePopup.get())
        popup->ShowMessage("No Ads", "Ads have been removed successfully.", MessagePopupType::Info);
    });
}

void GameManager::OnDisable() {
  if (IAPManager* store = store_.get()) store->AdsRemoved.RemoveListener(adsRemovedListener_);
  adsRemovedListener_ = 0;
}

Routine GameManager::GetVersionCheck() {
  co_await WaitForSeconds(kVersionCheckDelay);
  if (isOlderVersion) ShowUpdateMessage();
}

void GameManager::ShowUpdateMessage() {
  if (MessagePopup* popup = messagePopup.get())
    popup->ShowMessage("Update", "New version available, please update the game to have latest features!",
                       MessagePopupType::Update);
}

void GameManager::CheckForVersion() {
  Log::Error("CheckForVersion :: {}", isOlderVersion ? "True" : "False");
  if (isOlderVersion) ShowUpdateMessage();
}

void GameManager::LoadMetaGame() {
  isGameOver = false;
  StartCoroutine(gameLoader->LoadMetaScene("Meta"));
}

// The main scene is not marked because the loader does not unload it: the mark would stay set and
// block every later win.
void GameManager::LeaveScene(Scene* scene) {
  if (scene && scene != Scenes().mainScene()) leavingScene_ = scene->handle();
}

// False for a null component and for one without an object or scene, so callers need no check of
// their own.
bool GameManager::IsLeaving(const Component* c) const {
  const Scene* scene = c && c->gameObject() ? c->gameObject()->scene() : nullptr;
  return leavingScene_ != 0 && scene && scene->handle() == leavingScene_;
}

void GameManager::LeaveActiveLevel() {
  Scene* active = Scenes().GetActiveScene();
  if (active && LevelNumberOf(active->name()) > 0) LeaveScene(active);
}

// Marking comes first, while the outgoing level is still the active scene; once the loader has
// switched, the new level would be marked instead. Clearing isGameOver lets the next level be won.
void GameManager::LoadLevel() {
  LeaveActiveLevel();
  isGameOver = false;
  currentLevel = StoredLevel();
  StartCoroutine(gameLoader->LoadScene("Level_" + std::to_string(currentLevel)));
}

// Unlike the overload without arguments, this neither reads nor writes the stored level and does
// not check the number against maxLevel.
void GameManager::LoadLevel(int levelNumber) {
  LeaveActiveLevel();
  isGameOver = false;
  currentLevel = levelNumber;
  StartCoroutine(gameLoader->LoadScene("Level_" + std::to_string(levelNumber)));
}

void GameManager::PlayLevel(int levelNumber) {
  // Stored before anything loads, because LoadLevel without arguments takes its level from this
  // preference.
  Prefs::SetInt(currentLevelPreference, levelNumber);
  if (PrivacyPolicyPopup* privacy = privacyPolicy_.get()) privacy->Hide(false);
  if (ViewMainMenu* menu = mainMenu_.get()) {
    menu->LoadLevel();  // the menu's own Play: music, lives, the menu hidden
    return;
  }
  LoadLevel(levelNumber);
  StartGame();
}

void GameManager::GoToHome(int unloadLevel) {
  LeaveActiveLevel();
  isGameOver = false;
  StartCoroutine(gameLoader->GoToLobby("Level_" + std::to_string(unloadLevel)));
}

void GameManager::GameOver(float delay) {
  // A level being left can no longer be won: its water still runs until it is unloaded.
  if (isGameOver || LeavingLevel()) return;
  // Set before the delay starts, so a second call during the wait cannot advance the counter
  // again.
  isGameOver = true;
  if (ViewGamePlay* play = gamePlay_.get()) play->Hide();
  currentLevel = AddToCounter(currentLevel, 1);
  Prefs::SetInt(currentLevelPreference, currentLevel);
  // The level won is one commit with its reward, which the complete screen pays.
  StartCoroutine(AfterGameOver(delay, SaveTransaction()));
}

// The transaction is not used by name: as a by-value parameter it lives in the routine's frame,
// which keeps it open through the wait and the calls below.
Routine GameManager::AfterGameOver(float delay, [[maybe_unused]] SaveTransaction save) {
  co_await WaitForSeconds(delay);
  // Winning the last level stores maxLevel + 1 for the length of the delay, then wraps to 1 here.
  // If the app closes in between, StoredLevel makes the same correction on the next read.
  if (currentLevel > maxLevel) {
    currentLevel = 1;
    Prefs::SetInt(currentLevelPreference, 1);
  }
  if (ViewGameOver* complete = levelComplete_.get()) complete->Show();
  // The review and the interstitial get the advanced number: after a win on level 5 they receive
  // 6, and after the last level 1.
  if (ReviewPrompt* review = review_.get()) review->AskForReview(currentLevel);
  if (AdManager* ads = ads_.get(); ads && !IsLevelSkipped) ads->ShowInterstitial(currentLevel);
}

void GameManager::CutterDetected() {
  if (LeavingLevel()) return;
  cutterCounter = AddToCounter(cutterCounter, 1);
  Prefs::SetInt(totalCutterDetectedPreference, cutterCounter);
  // The counter is not reset here, so the third cutter and each later one write the same value
  // again.
  if (cutterCounter >= 3) Prefs::SetString(openBoxPreference, "true");
}

LUMEN_COMPONENT(GameManager) {
  t.Base<GameFlow>();
  t.Field("android_link", &GameManager::android_link);
  t.Field("ios_link", &GameManager::ios_link);
  t.Field("default_link", &GameManager::default_link);
  t.Field("messagePopup", &GameManager::messagePopup);
  t.Method("CheckForVersion", &GameManager::CheckForVersion);
  t.Method("StartGame", &GameManager::StartGame);
  t.Method("LoadMetaGame", &GameManager::LoadMetaGame);
  // The casts pick one overload each. The one taking a number is registered under its own name so
  // that the two stay distinct.
  t.Method("LoadLevel", static_cast<void (GameManager::*)()>(&GameManager::LoadLevel));
  t.Method("LoadLevelNumber", static_cast<void (GameManager::*)(int)>(&GameManager::LoadLevel));
  t.Method("PlayLevel", &GameManager::PlayLevel);
  t.Method("ReloadGame", &GameManager::ReloadGame);
  t.Method("GoToHome", static_cast<void (GameManager::*)()>(&GameManager::GoToHome));
  t.Method("GameOver", &GameManager::GameOver);
  t.Method("AddScore", &GameManager::AddScore);
  t.Method("CutterDetected", &GameManager::CutterDetected);
  t.Inject(&GameManager::Construct);
}

}  // namespace lumen
