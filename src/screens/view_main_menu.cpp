/*
 * Drives the title screen: it picks which main button to show, starts the meta scene or a level
 * through GameFlow, and opens the shop, settings and box game views. While enabled it listens for
 * analytics readiness, the banner and the coin total. The session count kept in Prefs is raised in
 * Start and read by FirstSessionAtLevelOne, which decides whether the two first-run events are
 * logged. The injected services may be absent, so each one used here is tested before the call.
 */
#include "screens/view_main_menu.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/prefs/prefs.h"
#include "platform/services/lives.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/message_popup.h"
#include "screens/view_box_game.h"
#include "screens/view_setting.h"
#include "screens/view_shop.h"
#include "persistence/coin_manager.h"
#include "persistence/player_counter.h"
#include "services/ad_manager.h"
#include "services/analytics_events.h"
#include "services/analytics_manager.h"
#include "services/game_flow.h"
#include "services/iap_manager.h"
#include "services/sound_manager.h"

namespace lumen {

namespace {
// True only in the session that Start counted as number 1, while the stored level is still 1 or
// unset. Before Start has run on a new install the count is 0 and the answer is false.
bool FirstSessionAtLevelOne() {
  return Prefs::GetInt(ViewMainMenu::sessionCount, 0) == 1 && Prefs::GetInt(GameFlow::currentLevelPreference, 1) == 1;
}
}  // namespace

void ViewMainMenu::Construct(GameFlow* flow, CoinManager* coins, SoundManager* sounds, AnalyticsManager* analytics,
                             AdManager* ads, IAPManager* store) {
  UIView::Construct(flow, coins, sounds, analytics, ads);
  store_ = store;
}

void ViewMainMenu::Awake() {
  UIView::Awake();
  instance = this;
}

void ViewMainMenu::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ViewMainMenu::OnEnable() {
  // The ids are kept because OnDisable needs them to remove these listeners, whose lambdas hold a
  // plain `this`.
  analyticsListener_ = AnalyticsManager::OnAnalyticsInitialized.AddListener(this, [this] { OnAnalyticsReady(); });
  // The remove-ads button stays clear of the banner.
  if (AdManager* ads = ads_.get())
    bannerListener_ = ads->BannerShown.AddListener(this, [this](bool shown) {
      if (shown)
        MoveRemoveAdsBannerUp();
      else
        MoveRemoveAdsButtonDown();
    });
  if (CoinManager* coins = coins_.get())
    coinListener_ = coins->TotalCoinsChanged.AddListener(this, [this](int64_t v) { ChangeScore(v); });
}

void ViewMainMenu::OnDisable() {
  AnalyticsManager::OnAnalyticsInitialized.RemoveListener(analyticsListener_);
  if (AdManager* ads = ads_.get()) ads->BannerShown.RemoveListener(bannerListener_);
  if (CoinManager* coins = coins_.get()) coins->TotalCoinsChanged.RemoveListener(coinListener_);
}

void ViewMainMenu::Start() { Prefs::SetInt(sessionCount, AddToCounter(Prefs::GetInt(sessionCount, 0), 1)); }

void ViewMainMenu::OnAnalyticsReady() {
  if (FirstSessionAtLevelOne()) LogEvent(AnalyticsEvents::first_launch);
}

void ViewMainMenu::SetAnimators(bool on) {
  for (auto& a : animatorList)
    if (Behaviour* b = a.get()) b->SetEnabled(on);
}

void ViewMainMenu::Show() {
  // The buttons are set up before the base class shows the screen, so the wrong one is not seen
  // first.
  SetUI();
  SetAnimators(true);
  UIView::Show();
}

void ViewMainMenu::Hide() {
  SetAnimators(false);
  UIView::Hide();
}

// Chooses between the box button and Play. The stored flag must be exactly "true"; "True" gives
// Play. Play is then shrunk to nothing and locked, and grows back over 0.65 s after a 2 s delay,
// so it takes taps about 2.65 s after this call.
void ViewMainMenu::SetUI() {
  if (isTestView) return;
  GameObject* play = playButton.get();
  if (Prefs::GetString(GameFlow::openBoxPreference) == "true") {
    if (GameObject* box = openBoxButton.get()) box->SetActive(true);
    if (play) play->SetActive(false);
    return;
  }
  if (GameObject* box = openBoxButton.get()) box->SetActive(false);
  if (!play) return;
  Button* button = play->GetComponent<Button>();
  play->transform()->SetLocalScale({0, 0, 0});
  if (button) button->SetInteractable(false);
  play->SetActive(true);
  // The tween ends long after this method returns, so the handler holds a Ref and tests it; a
  // destroyed button, or a Play object without a Button, is skipped.
  Ref<Button> b(button);
  Tweens::Scale(play->transform(), 1.0f, 0.65f).SetDelay(2).SetEase(Ease::OutBack).OnComplete([b] {
    if (Button* p = b.get()) p->SetInteractable(true);
  });
}

// Each load method calls this before handing over to GameFlow, so children already under
// levelParent do not stay beside what is loaded next.
void ViewMainMenu::ClearLevelParent() {
  if (Transform* parent = levelParent.get())
    for (const auto& child : parent->gameObject()->children()) Destroy(child.get());
}

void ViewMainMenu::LoadMetaScene() {
  if (FirstSessionAtLevelOne()) LogEvent(AnalyticsEvents::first_play_click);
  if (SoundManager* s = sounds_.get()) {
    s->PlayButtonSound(1);
    // Stopping comes before playing; the other way round the new track would be stopped at once.
    s->StopAllMusic();
    s->PlayMetaMusic(0.5f);
  }
  ClearLevelParent();
  if (GameFlow* flow = flow_.get()) flow->LoadMetaGame();
}

// Leaves the choice of level to GameFlow, while LoadLevel(int) names one and does not touch the
// sound. In both, the level is loaded before StartGame and the menu is hidden last.
void ViewMainMenu::LoadLevel() {
  Log::Info("Lives: {}", Instance<Lives>::Require().Count());
  if (SoundManager* s = sounds_.get()) {
    s->PlayButtonSound(1);
    s->StopAllMusic();
    s->PlayGameplayMusic(0.25f);
  }
  ClearLevelParent();
  if (GameFlow* flow = flow_.get()) {
    flow->LoadLevel();
    flow->StartGame();
  }
  Hide();
}

void ViewMainMenu::LoadLevel(int levelNumber) {
  ClearLevelParent();
  if (GameFlow* flow = flow_.get()) {
    flow->LoadLevel(levelNumber);
    flow->StartGame();
  }
  Hide();
}

void ViewMainMenu::ChangeScore(int64_t currentScore) {
  if (Text* s = score.get()) s->SetText(std::to_string(currentScore));
}

void ViewMainMenu::ChangeScoreText(const std::string& total) {
  if (Text* s = score.get()) s->SetText(total);
}

void ViewMainMenu::PurchaseNoAds() {
  // The store's messages are the meta game's common popup's, which the main menu does not have.
  if (IAPManager* store = store_.get()) store->PurchaseProduct(removeAdsProduct);
}

void ViewMainMenu::SettingButtonClicked() {
  if (ViewSetting::instance) ViewSetting::instance->Show();
  if (SoundManager* s = sounds_.get()) s->PlayButtonSound(1);
}

void ViewMainMenu::ShopButtonClicked() {
  HideAnimated(AnimationDirection::right);
  if (ViewShop::instance) ViewShop::instance->ShowAnimated(AnimationDirection::right);
}

void ViewMainMenu::OpenBoxClicked() {
  if (ViewBoxGame::instance) ViewBoxGame::instance->Show();
  Prefs::SetInt(GameFlow::totalCutterDetectedPreference, 0);
}

// Puts the button at the marker's position in one jump, without a tween; if either is unset
// nothing moves. MoveRemoveAdsButtonDown is the counterpart for when the banner goes.
void ViewMainMenu::MoveRemoveAdsBannerUp() {
  if (removeAdsButton && removeAdsTargetPosition) removeAdsButton->SetPosition(removeAdsTargetPosition->position());
}

void ViewMainMenu::MoveRemoveAdsButtonDown() {
  if (removeAdsButton && removeAdsBasePosition) removeAdsButton->SetPosition(removeAdsBasePosition->position());
}

LUMEN_COMPONENT(ViewMainMenu) {
  t.Base<UIView>();
  t.Field("levelParent", &ViewMainMenu::levelParent);
  t.Field("levels", &ViewMainMenu::levels);
  t.Field("playButton", &ViewMainMenu::playButton);
  t.Field("animatorList", &ViewMainMenu::animatorList);
  t.Field("score", &ViewMainMenu::score);
  t.Field("removeAdsButton", &ViewMainMenu::removeAdsButton);
  t.Field("removeAdsTargetPosition", &ViewMainMenu::removeAdsTargetPosition);
  t.Field("removeAdsBasePosition", &ViewMainMenu::removeAdsBasePosition);
  t.Field("openBoxButton", &ViewMainMenu::openBoxButton);
  t.Field("messagePopup", &ViewMainMenu::messagePopup);
  t.Field("isTestView", &ViewMainMenu::isTestView);
  t.Method("LoadMetaScene", &ViewMainMenu::LoadMetaScene);
  // LoadLevel is overloaded, so the cast picks the version, and the one taking a number is
  // registered under a name of its own.
  t.Method("LoadLevel", static_cast<void (ViewMainMenu::*)()>(&ViewMainMenu::LoadLevel));
  t.Method("LoadLevelNumber", static_cast<void (ViewMainMenu::*)(int)>(&ViewMainMenu::LoadLevel));
  // The registered name "ChangeScore" leads to the text version; the method really called
  // ChangeScore is the coin listener set in OnEnable.
  t.Method("ChangeScore", &ViewMainMenu::ChangeScoreText);
  t.Method("PurchaseNoAds", &ViewMainMenu::PurchaseNoAds);
  t.Method("SettingButtonClicked", &ViewMainMenu::SettingButtonClicked);
  t.Method("ShopButtonClicked", &ViewMainMenu::ShopButtonClicked);
  t.Method("OpenBoxClicked", &ViewMainMenu::OpenBoxClicked);
  t.Method("MoveRemoveAdsBannerUp", &ViewMainMenu::MoveRemoveAdsBannerUp);
  t.Method("MoveRemoveAdsButtonDown", &ViewMainMenu::MoveRemoveAdsButtonDown);
  t.Inject(&ViewMainMenu::Construct);
}

}  // namespace lumen
