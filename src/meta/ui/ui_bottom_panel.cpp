/*
 * Drives the bottom bar of the meta scene: its buttons slide in once at Start, and the indicator
 * shows whether assigned tasks are waiting. Show and OnEnable share a pending flag, so the
 * indicator's delayed refresh starts only when the object can run it; a newly assigned task
 * refreshes it at once. The task book button swaps this bar for the task panel, and Play changes
 * the music and starts the current level. StartCurrentLevel is a free function so that other meta
 * components can start a level without this panel.
 */
#include "meta/ui/ui_bottom_panel.h"

#include <fmt/format.h>

#include "meta/events/event_broker.h"
#include "services/scene_bindings.h"
#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_task_notification_area.h"
#include "meta/ui/ui_task_panel.h"
#include "meta/ui/ui_tutorial_panel.h"
#include "persistence/assigned_task_data.h"
#include "persistence/game_data.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/timer.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/ad_manager.h"
#include "services/game_flow.h"
#include "services/sound_manager.h"

namespace lumen {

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

void UIBottomPanel::Init(AssignedTaskData* assigned, GameData* data) {
  assignedTaskData = assigned;
  gameData = data;
}

void UIBottomPanel::OnEnable() {
  taskAssigned_ = EventBroker::OnTaskAssigned.Subscribe(this, &UIBottomPanel::OnTaskAssignedHandler);
  // Shown while a parent was still inactive: the indicator's wait starts now that it runs.
  if (indicatorPending_) ScheduleIndicator();
}
void UIBottomPanel::OnDisable() { taskAssigned_.Reset(); }
void UIBottomPanel::Start() { AnimButtons(); }

void UIBottomPanel::Show() {
  if (level) level->SetText(fmt::format("{}", Prefs::GetInt("CurrentLevelPreference", 1)));
  gameObject()->SetActive(true);
  // A routine runs only on an object active in the hierarchy; until then the wait is kept.
  indicatorPending_ = true;
  // If a parent is still inactive the flag stays set, and OnEnable picks it up later.
  if (isActiveAndEnabled()) ScheduleIndicator();
}
void UIBottomPanel::Hide() {
  // Clearing the flag keeps a later OnEnable from starting a wait that belonged to a cancelled
  // Show.
  indicatorPending_ = false;
  gameObject()->SetActive(false);
}
void UIBottomPanel::ScheduleIndicator() {
  // Cleared before scheduling, so one Show leads to one wait even if the panel is enabled again.
  indicatorPending_ = false;
  Timer::Schedule(this, 0.5f, [this] { SetIndicator(); });
}

namespace {
// Slides only x to 0; y is read afresh at each step, so a change made to it meanwhile is kept.
// OutBack runs slightly past the end and settles back.
Tween SlideX(RectTransform* rt, float delay) {
  return Tweens::To<float>(
             rt, [rt] { return rt->anchoredPosition().x; },
             [rt](float x) { rt->SetAnchoredPosition({x, rt->anchoredPosition().y}); }, 0.f, 0.6f)
      .SetEase(Ease::OutBack)
      .SetDelay(delay);
}
}  // namespace

void UIBottomPanel::AnimButtons() {
  const float delay = Prefs::GetFloat("bottom_buttons_anim_delay", 5.0f);
  if (RectTransform* b = TaskBookBtn.get()) {
    // The buttons wait 500 units to either side of their resting place until the delay is over:
    // the task book comes in from -500, Play from +500.
    b->SetAnchoredPosition({-500, 0});
    SlideX(b, delay);
  }
  if (RectTransform* b = PlayBtn.get()) {
    b->SetAnchoredPosition({500, 0});
    SlideX(b, delay);
  }
  // Uses the same delay as the slides, so the interstitial is asked for as they begin, and only
  // after a level that was quit or skipped. The services are looked up when the timer fires.
  Timer::Schedule(this, delay, [this] {
    GameFlow* gm = Collaborator<GameFlow>(this);
    AdManager* ads = Collaborator<AdManager>(this);
    if (ads && gm && (gm->IsLevelQuit || gm->IsLevelSkipped)) ads->ShowMetaInterstitial();
  });
}

void UIBottomPanel::TaskBookOnClick() {
  if (UIManager::instance && UIManager::instance->taskPanel) UIManager::instance->taskPanel->Show();
  Hide();
}

void StartCurrentLevel(const Component& from) {
  if (GameFlow* flow = Collaborator<GameFlow>(&from)) {
    // The level is loaded before the game starts, and the menu is hidden last.
    flow->LoadLevel(Prefs::GetInt("CurrentLevelPreference", 1));
    flow->StartGame();
    flow->HideMainMenu();
  }
}

void UIBottomPanel::PlayButtonOnClick() {
  GameData* data = gameData.get();
  // The first press at level 2 or above ends the UI tutorial. SetIndicator requires the status set
  // here before it touches the indicator.
  if (data && data->UITutorialStatus() == 0 && Prefs::GetInt("CurrentLevelPreference", 1) >= 2) {
    data->SetUITutorialStatus(1);
    if (UIManager::instance && UIManager::instance->tutorialPanel) UIManager::instance->tutorialPanel->Hide();
  }
  if (SoundManager* sm = Collaborator<SoundManager>(this)) {
    sm->StopAllMusic();
    sm->PlayGameplayMusic(0.25f);
  }
  StartCurrentLevel(*this);
}

void UIBottomPanel::SetIndicator() {
  GameData* data = gameData.get();
  // With any status other than 1 the indicator is left exactly as it was, neither shown nor
  // hidden.
  if (!data || data->UITutorialStatus() != 1 || !indicator) return;
  const bool waiting = assignedTaskData && !assignedTaskData->assignedTasks.empty();
  indicator->gameObject()->SetActive(waiting);
}

// The task itself does not matter here, because SetIndicator reads the whole assigned list.
void UIBottomPanel::OnTaskAssignedHandler(const Task&) { SetIndicator(); }

}  // namespace lumen
