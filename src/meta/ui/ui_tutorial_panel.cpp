/*
 * Switches the guidance pointers on and off and logs the start and end of the tutorial. The task
 * panel drives the book and row highlights, while the play pointer is triggered here by a
 * saved-task event. That event is listened to only while the component is enabled, and it counts
 * only at tutorial status 0.
 */
#include "meta/ui/ui_tutorial_panel.h"

#include "meta/events/event_broker.h"
#include "meta/ui/tutorial_handler.h"
#include "meta/ui/ui_manager.h"
#include "persistence/game_data.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/timer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/soft_mask_cutout.h"

namespace lumen {

LUMEN_COMPONENT(UITutorialPanel) {
  t.Base<Behaviour>();
  t.Field("taskBook", &UITutorialPanel::taskBook);
  t.Field("taskItem", &UITutorialPanel::taskItem);
  t.Field("play", &UITutorialPanel::play);
  t.Inject(&UITutorialPanel::Construct);
}

void UITutorialPanel::Construct(GameData* data) { gameData = data; }

void UITutorialPanel::OnEnable() {
  taskDataSaved_ = EventBroker::OnTaskDataSaved.Subscribe(this, &UITutorialPanel::OnTaskDataSavedHandler);
}
void UITutorialPanel::OnDisable() { taskDataSaved_.Reset(); }

void UITutorialPanel::Show() {
  LogMetaEvent(*this, "meta_tutorial_start");
  gameObject()->SetActive(true);
}
void UITutorialPanel::Hide() {
  LogMetaEvent(*this, "meta_tutorial_end");
  gameObject()->SetActive(false);
}
void UITutorialPanel::ShowTaskBook() {
  // The row highlight is switched off first, so it does not stay up beside the book pointer.
  if (taskItem) taskItem->SetActive(false);
  if (taskBook) taskBook->SetActive(true);
}
void UITutorialPanel::HideTaskBook() {
  if (taskBook) taskBook->SetActive(false);
}
void UITutorialPanel::ShowTaskItem(RectTransform* rect) {
  if (!taskItem) return;
  // Every cutout is aimed before the overlay is switched on, so it does not first appear around an
  // earlier row.
  for (SoftMaskCutout* cut : taskItem->GetComponentsInChildren<SoftMaskCutout>(true)) cut->PointAt(rect);
  taskItem->SetActive(true);
}
void UITutorialPanel::HideTaskItem() {
  if (taskItem) taskItem->SetActive(false);
}
void UITutorialPanel::ShowPlay() {
  if (play) play->SetActive(true);
}

void UITutorialPanel::OnTaskDataSavedHandler(AreaType, const std::string& taskKey, const std::string&, int,
                                             bool redecor) {
  // Only the first decoration of "bed" leads on to the play pointer; redecorating it or finishing
  // another task does not.
  if (!gameData || gameData->UITutorialStatus() != 0 || taskKey != "bed" || redecor) return;
  Timer::Schedule(this, 2.0f, [] {
    // The panel is looked up again after the two seconds instead of being captured, so a missing
    // manager or panel just means no pointer.
    if (UIManager::instance && UIManager::instance->tutorialPanel) UIManager::instance->tutorialPanel->ShowPlay();
  });
}

}  // namespace lumen
