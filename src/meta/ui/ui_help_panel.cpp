/*
 * Presents a row of help items one by one, then offers a prompt to continue. Show starts the
 * StartAnim routine, which paces the items and holds the prompt back until they are done. The tap
 * stores the help status, opens the meta panels with the task-book tutorial, and requests a task
 * before closing.
 */
#include "meta/ui/ui_help_panel.h"

#include "meta/tasks/task_assigner.h"
#include "meta/ui/tutorial_handler.h"
#include "meta/ui/ui_bottom_panel.h"
#include "meta/ui/ui_hud_panel.h"
#include "meta/ui/ui_main_panel.h"
#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_tutorial_panel.h"
#include "persistence/game_data.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

namespace lumen {

LUMEN_COMPONENT(UIHelpPanel) {
  t.Base<Behaviour>();
  t.Field("tapToContinue", &UIHelpPanel::tapToContinue);
  t.Field("items", &UIHelpPanel::items);
  t.Method("TapToContinueClicked", &UIHelpPanel::TapToContinueClicked);
  t.Inject(&UIHelpPanel::Construct);
}

void UIHelpPanel::Construct(GameData* data) { gameData = data; }

void UIHelpPanel::Show() {
  gameObject()->SetActive(true);
  // Started after the activation because a routine runs only on an active object.
  StartCoroutine(StartAnim());
}
void UIHelpPanel::Hide() { gameObject()->SetActive(false); }

// Total time grows with the list: four items take 1.0 + 4 × 0.5 + 1.0 = 4 seconds before the
// prompt appears.
Routine UIHelpPanel::StartAnim() {
  co_await WaitForSeconds(1.0f);
  if (tapToContinue) tapToContinue->SetActive(false);
  for (auto& item : items)
    if (item) item->SetLocalScale({0, 0, 0});
  for (auto& item : items) {
    if (Transform* t = item.get()) Tweens::Scale(t, 1.f, 0.3f).SetEase(Ease::InOutQuad);
    // 0.3 seconds let the item finish growing; 0.2 more leave a pause before the next.
    co_await WaitForSeconds(0.3f + 0.2f);
  }
  co_await WaitForSeconds(1.0f);
  if (tapToContinue) tapToContinue->SetActive(true);
}

void UIHelpPanel::TapToContinueClicked() {
  LogMetaEvent(*this, "meta_help_end");
  // UIManager's start-up assignment does nothing until this status is 1, so the first task is
  // requested below.
  if (GameData* data = gameData.get()) data->SetHelpStatus(1);
  if (UIManager* ui = UIManager::instance.get()) {
    if (ui->mainPanel) ui->mainPanel->Show();
    if (ui->bottomPanel) ui->bottomPanel->Show();
    if (ui->hUDPanel) ui->hUDPanel->Show();
    if (ui->tutorialPanel) {
      ui->tutorialPanel->Show();
      ui->tutorialPanel->ShowTaskBook();
    }
  }
  if (TaskAssigner::instance) TaskAssigner::instance->AssignTask();
  Hide();
}

}  // namespace lumen
