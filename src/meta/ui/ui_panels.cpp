/*
 * Runs the counters, the top panel and the bottom bar of the meta scene, and starts levels from
 * it. Counter texts and the festival button are refreshed from saved data when their panels are
 * shown. The bottom bar slides its buttons in, shows the current level, and marks assigned tasks
 * with an indicator that is updated after a short wait or when a task is assigned. Its play button
 * leads to StartCurrentLevel, which other components can call too.
 */
#include "meta/ui/ui_panels.h"

#include "meta/scene_bound.h"
#include <fmt/format.h>

#include "meta/events/event_broker.h"
#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_task_panel.h"
#include "meta/ui/ui_tutorial_panel.h"
#include "meta/world/festival_link.h"
#include "persistence/assigned_task_data.h"
#include "persistence/game_data.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/timer.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/ui_view.h"
#include "screens/view_controller.h"
#include "screens/view_main_menu.h"
#include "services/ad_manager.h"
#include "services/iap_manager.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

namespace lumen {

LUMEN_COMPONENT(UIHUDPanel) {
  t.Base<Behaviour>();
  t.Field("starTxt", &UIHUDPanel::starTxt);
  t.Field("gemTxt", &UIHUDPanel::gemTxt);
  t.Field("gems", &UIHUDPanel::gems);
  t.Method("Show", &UIHUDPanel::Show);
  t.Method("Hide", &UIHUDPanel::Hide);
}

LUMEN_COMPONENT(UIMainPanel) {
  t.Base<Behaviour>();
  t.Field("eventRemainingDays", &UIMainPanel::eventRemainingDays);
  t.Field("removeAds", &UIMainPanel::removeAds);
  t.Field("eventOption", &UIMainPanel::eventOption);
  t.Method("SetEventButton", &UIMainPanel::SetEventButton);
  t.Method("RemoveAdsClicked", &UIMainPanel::RemoveAdsClicked);
  t.Method("EventButtonClicked", &UIMainPanel::EventButtonClicked);
  t.Inject(&UIMainPanel::Construct);
}

LUMEN_COMPONENT(UIBottomPanel) {
  t.Base<Behaviour>();
  t.Field("indicator", &UIBottomPanel::indicator);
  t.Field("level", &UIBottomPanel::level);
  t.Field("notificationArea", &UIBottomPanel::notificationArea);
  t.Field("TaskBookBtn", &UIBottomPanel::TaskBookBtn);
  t.Field("PlayBtn", &UIBottomPanel::PlayBtn);
  t.Method("TaskBookOnClick", &UIBottomPanel::TaskBookOnClick);
  t.Method("PlayButtonOnClick", &UIBottomPanel::PlayButtonOnClick);
  t.Inject(&UIBottomPanel::Init);
}

void UIMainPanel::Construct(GameData* data, FestivalLink* link) {
  gameData = data;
  festival = link;
}
void UIBottomPanel::Init(AssignedTaskData* data) { assignedTaskData = data; }

// --- HUD ---

void UIHUDPanel::Show() {
  // Texts are set before activation, so old numbers don't show; with no GameData instance they
  // stay as they were.
  SetPanel();
  gameObject()->SetActive(true);
}
void UIHUDPanel::Hide() { gameObject()->SetActive(false); }
void UIHUDPanel::SetPanel() {
  if (!GameData::instance) return;
  SetStarText(GameData::instance->Stars());
  SetGemText(GameData::instance->Gems());
}
void UIHUDPanel::SetStarText(int value) {
  if (starTxt) starTxt->SetText(fmt::format("{}", value));
}
void UIHUDPanel::SetGemText(int value) {
  if (gemTxt) gemTxt->SetText(fmt::format("{}", value));
}

// --- main panel ---

void UIMainPanel::Show() {
  gameObject()->SetActive(true);
  Invoke("SetEventButton", 0.2f);
}
void UIMainPanel::Hide() {
  // Cancels the 0.2-second refresh that Show may have left waiting.
  if (IsInvoking()) CancelInvoke();
  gameObject()->SetActive(false);
}
void UIMainPanel::SetEventButton() {
  // Prefers the injected data and falls back to the global instance when none was injected.
  GameData* data = gameData ? gameData.get() : GameData::instance.get();
  if (!data) return;
  const auto clock = festival ? festival->ReadClock() : std::nullopt;
  // remainingDays keeps its last value when the clock can't be read, so the label below still has
  // a number.
  if (clock) remainingDays = clock->daysToShow;
  // The clock's running state wins over the saved flag, which counts only when there is no
  // reading.
  if (eventOption) eventOption->SetActive(clock ? clock->running : data->DiwaliEventStart() != 0);
  if (eventRemainingDays) eventRemainingDays->SetText(fmt::format("{} days", remainingDays));
  UIManager* ui = UIManager::instance;
  // The gem group depends on the two saved flags alone, each exactly 1, so it can differ from the
  // event button.
  if (ui && ui->hUDPanel && ui->hUDPanel->gems)
    ui->hUDPanel->gems->SetActive(data->DiwaliEventStart() == 1 && data->DiwaliEventLock() == 1);
}
void UIMainPanel::RemoveAdsClicked() {
  if (IAPManager* iap = SceneBound<IAPManager>(*this)) iap->PurchaseProduct("com.zavortek.lumenhaus.removead");
}
void UIMainPanel::EventButtonClicked() {
  GameData* data = gameData ? gameData.get() : GameData::instance.get();
  if (!festival) return;
  // The task popup needs both game data and an unlocked entrance; otherwise the lock popup opens.
  if (data && data->GetAreaState(AreaType::entrance) != AreaState::locked)
    festival->ShowTaskPopup();
  else
    festival->ShowLockPopup();
}

// --- bottom bar ---

void UIBottomPanel::OnEnable() {
  EventBroker::OnTaskAssigned.Subscribe(this, &UIBottomPanel::OnTaskAssignedHandler);
  // Shown while a parent was still inactive: the indicator's wait starts now that it runs.
  if (indicatorPending_) ScheduleIndicator();
}
void UIBottomPanel::OnDisable() {
  // Pairs with OnEnable: a disabled bar no longer hears about assigned tasks.
  EventBroker::OnTaskAssigned.Unsubscribe(this, &UIBottomPanel::OnTaskAssignedHandler);
}
void UIBottomPanel::Start() { AnimButtons(); }

void UIBottomPanel::Show() {
  if (level) level->SetText(fmt::format("{}", Prefs::GetInt("CurrentLevelPreference", 1)));
  // Activated before the flag is set. If this call runs OnEnable at once and no earlier wait is
  // pending, OnEnable finds the flag clear and the wait is scheduled only once, below.
  gameObject()->SetActive(true);
  // A routine runs only on an object active in the hierarchy; until then the wait is kept.
  indicatorPending_ = true;
  if (isActiveAndEnabled()) ScheduleIndicator();
}
void UIBottomPanel::Hide() {
  // Drops a wait not yet scheduled, so a later OnEnable doesn't start it without a new Show.
  indicatorPending_ = false;
  gameObject()->SetActive(false);
}
void UIBottomPanel::ScheduleIndicator() {
  // Cleared as the wait is handed to the timer, so the next OnEnable doesn't schedule it again.
  indicatorPending_ = false;
  Timer::Schedule(this, 0.5f, [this] { SetIndicator(); });
}

namespace {
// Tweens x to 0 over 0.6 seconds and rereads y at each step, so only the horizontal position is
// driven. OutBack overshoots slightly before settling.
Tween SlideX(RectTransform* rt, float delay) {
  return Tweens::To<float>(
             rt, [rt] { return rt->anchoredPosition().x; },
             [rt](float x) { rt->SetAnchoredPosition({x, rt->anchoredPosition().y}); }, 0.f, 0.6f)
      .SetEase(Ease::OutBack)
      .SetDelay(delay);
}
}  // namespace

// Both buttons start 500 units to their own side and wait there. With the default delay of 5
// seconds they begin to move at 5.0 and rest at 5.6.
void UIBottomPanel::AnimButtons() {
  const float delay = Prefs::GetFloat("bottom_buttons_anim_delay", 5.0f);
  if (RectTransform* b = TaskBookBtn.get()) {
    b->SetAnchoredPosition({-500, 0});
    SlideX(b, delay);
  }
  if (RectTransform* b = PlayBtn.get()) {
    b->SetAnchoredPosition({500, 0});
    SlideX(b, delay);
  }
  // Fires as the slide begins. The interstitial is requested only if the level was quit or
  // skipped; with both flags false nothing is shown.
  Timer::Schedule(this, delay, [this] {
    GameManager* gm = SceneBound<GameManager>(*this);
    AdManager* ads = SceneBound<AdManager>(*this);
    if (ads && gm && (gm->IsLevelQuit || gm->IsLevelSkipped)) ads->ShowMetaInterstitial();
  });
}

// Hiding the bar also tells UIManager that the house is busy: it ignores taps to redecorate while
// the bar is down.
void UIBottomPanel::TaskBookOnClick() {
  if (UIManager::instance && UIManager::instance->taskPanel) UIManager::instance->taskPanel->Show();
  Hide();
}

void StartCurrentLevel(const Component& from) {
  // The passed component serves only to look up the scene's services; a service that isn't found
  // has its step skipped.
  if (GameManager* gm = SceneBound<GameManager>(from)) {
    // The level is loaded before the game starts, and a player with no stored level gets level 1.
    gm->LoadLevel(Prefs::GetInt("CurrentLevelPreference", 1));
    gm->StartGame();
  }
  if (ViewController* vc = SceneBound<ViewController>(from))
    if (vc->viewMainMenu) vc->viewMainMenu->Hide();
}

void UIBottomPanel::PlayButtonOnClick() {
  GameData* data = GameData::instance;
  // The tutorial ends at the first press of Play with the level preference at 2 or more. At level
  // 1 the status stays 0, and a status already set isn't written again.
  if (data && data->UITutorialStatus() == 0 && Prefs::GetInt("CurrentLevelPreference", 1) >= 2) {
    data->SetUITutorialStatus(1);
    if (UIManager::instance && UIManager::instance->tutorialPanel) UIManager::instance->tutorialPanel->Hide();
  }
  if (SoundManager* sm = SceneBound<SoundManager>(*this)) {
    // Whatever is playing is stopped first, so the gameplay music doesn't overlap it.
    sm->StopAllMusic();
    sm->PlayGameplayMusic(0.25f);
  }
  StartCurrentLevel(*this);
}

void UIBottomPanel::SetIndicator() {
  GameData* data = GameData::instance;
  // Until the tutorial status is 1 the indicator is left as it is, neither shown nor hidden.
  if (!data || data->UITutorialStatus() != 1 || !indicator) return;
  // An uninjected or empty task list counts as nothing waiting and switches the indicator off.
  const bool waiting = assignedTaskData && !assignedTaskData->assignedTasks.empty();
  indicator->gameObject()->SetActive(waiting);
}

// Updates at once, without the half-second wait used after Show; the assigned task itself isn't
// needed because SetIndicator rereads the list.
void UIBottomPanel::OnTaskAssignedHandler(const Task&) { SetIndicator(); }

}  // namespace lumen
