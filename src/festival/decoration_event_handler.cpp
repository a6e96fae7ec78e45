/*
 * Unlocks the festival once the house's entrance area is no longer locked, and answers for the
 * festival's clock and popups as its FestivalLink. UnlockEvent is reached in two ways: a delayed
 * check after Start covers progress already in the game data, and the DoTask event covers an area
 * unlocked during play. Both run the same steps, which the clock or the tutorial status may cut
 * short.
 */
#include "festival/decoration_event_handler.h"

#include "festival/event_area_thumbs_loader.h"
#include "festival/event_time_manager.h"
#include "festival/event_ui_host.h"
#include "festival/ui_event_lock_popup.h"
#include "festival/ui_event_task_popup.h"
#include "festival/ui_event_tutorial_panel.h"
#include "meta/events/event_broker.h"
#include "persistence/game_data.h"
#include "platform/core/reflection.h"
#include "platform/core/timer.h"

namespace lumen {

LUMEN_COMPONENT(DecorationEventHandler) {
  t.Base<FestivalLink>();
  t.Field("areaType", &DecorationEventHandler::areaType);
  t.Inject(&DecorationEventHandler::Construct);
}

DecorationEventHandler::~DecorationEventHandler() = default;

void DecorationEventHandler::Construct(EventAreaThumbsLoader* loader, GameData* data) {
  eventAreaThumbsLoader = loader;
  gameData = data;
}

void DecorationEventHandler::Awake() { instance = this; }

void DecorationEventHandler::OnEnable() {
  // Held while the component is enabled; OnDisable drops it.
  doTask_ = EventBroker::DoTask.Subscribe(this, &DecorationEventHandler::DoTaskHandler);
}

void DecorationEventHandler::OnDisable() { doTask_.Reset(); }

void DecorationEventHandler::Start() {
  if (EventAreaThumbsLoader* l = eventAreaThumbsLoader.get()) l->LoadThumbs(areaType);
  Timer::Schedule(this, kUnlockCheckDelay, [this] {
    if (gameData && gameData->GetAreaState(AreaType::entrance) != AreaState::locked) UnlockEvent();
  });
}

void DecorationEventHandler::DoTaskHandler(AreaType, const Task& task, const SubTask&, int, bool) {
  if (task.type == TaskType::UnlockArea) UnlockEvent();
}

void DecorationEventHandler::UnlockEvent() {
  if (!gameData) return;
  // Written before the checks below, so the unlock is recorded even when the festival is over or
  // the tutorial status is already set. Without a time manager, a nonzero start counts as running.
  gameData->SetDiwaliEventLock(1);
  // A festival that is over shows nothing of itself.
  const bool running = EventTimeManager::instance ? EventTimeManager::instance->IsRunning() : gameData->DiwaliEventStart() != 0;
  if (!running || gameData->EventTutorialStatus() != 0) return;
  if (EventUiHost* host = EventUiHost::instance) host->ShowEventButton();
  if (UIEventTutorialPanel* tutorial = UIEventTutorialPanel::instance) tutorial->Show();
}

std::optional<FestivalLink::Clock> DecorationEventHandler::ReadClock() const {
  EventTimeManager* clock = EventTimeManager::instance;
  // No clock at all is reported differently from a festival that is not running.
  if (!clock) return std::nullopt;
  return Clock{clock->IsRunning(), clock->DaysToShow()};
}

void DecorationEventHandler::ShowTaskPopup() {
  if (UIEventTaskPopup* p = UIEventTaskPopup::instance) p->Show();
}

void DecorationEventHandler::ShowLockPopup() {
  if (UIEventLockPopup* p = UIEventLockPopup::instance) p->Show();
}

}  // namespace lumen
