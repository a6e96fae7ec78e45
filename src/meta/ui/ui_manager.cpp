/*
 * Ties the meta scene's panels to the player's saved counters and tasks. Awake publishes the
 * manager and shows the main, HUD and bottom panels; Start then defers the check for a first task.
 * Star and gem changes go through here so that GameData and the HUD text change together. While
 * enabled, the manager listens for completed sub-tasks, charges their price and brings the panels
 * back.
 */
#include "meta/ui/ui_manager.h"

// The task side's headers define their injection points inline over these records.
#include "persistence/assigned_task_data.h"
#include "persistence/decor_data.h"
#include "persistence/task_data.h"

#include "meta/events/event_broker.h"
#include "meta/tasks/task_assigner.h"
#include "meta/ui/ui_decor_option_panel.h"
#include "meta/ui/ui_bottom_panel.h"
#include "meta/ui/ui_hud_panel.h"
#include "meta/ui/ui_main_panel.h"
#include "meta/ui/ui_common_popup.h"
#include "meta/ui/ui_free_bear_screen.h"
#include "meta/ui/ui_not_enough_stars_popup.h"
#include "meta/ui/ui_task_panel.h"
#include "meta/ui/tutorial_handler.h"
#include "meta/ui/ui_help_panel.h"
#include "meta/ui/ui_tutorial_panel.h"
#include "persistence/assigned_task_data.h"
#include "persistence/game_data.h"
#include "persistence/task_data.h"
#include "platform/core/reflection.h"
#include "platform/core/timer.h"
#include "persistence/player_counter.h"

namespace lumen {

LUMEN_COMPONENT(UIManager) {
  t.Base<MetaWorldUi>();
  t.Field("notEnoughStarsPopup", &UIManager::notEnoughStarsPopup);
  t.Field("commonPopup", &UIManager::commonPopup);
  t.Field("freeBearScreen", &UIManager::freeBearScreen);
  t.Field("mainPanel", &UIManager::mainPanel);
  t.Field("hUDPanel", &UIManager::hUDPanel);
  t.Field("taskPanel", &UIManager::taskPanel);
  t.Field("decorOptionPanel", &UIManager::decorOptionPanel);
  t.Field("helpPanel", &UIManager::helpPanel);
  t.Field("tutorialPanel", &UIManager::tutorialPanel);
  t.Field("bottomPanel", &UIManager::bottomPanel);
  t.Field("StarsToUse", &UIManager::StarsToUse);
  t.Method("ShowPanels", &UIManager::ShowPanels);
  t.Method("StartDelayed", &UIManager::StartDelayed);
  t.Method("InitUI", &UIManager::InitUI);
  t.Inject(&UIManager::Init);
}

void UIManager::Init(AssignedTaskData* assigned, GameData* data) {
  assignedTaskData = assigned;
  gameData = data;
}

void UIManager::Awake() {
  instance = this;
  // The same object is published under its base type too, the interface through which the house
  // calls ShowDecorOptionPanel.
  MetaWorldUi::instance = this;
  if (mainPanel) mainPanel->Show();
  if (hUDPanel) hUDPanel->Show();
  if (bottomPanel) bottomPanel->Show();
}

void UIManager::Start() {
  // The areas hand the assigner its catalogue as they start; ask once they all have.
  Timer::Schedule(this, 0.f, [this] { AssignFirstTask(); });
}

void UIManager::AssignFirstTask() {
  // A player past the help screen always has a task to work on: with none assigned, the next
  // to-do task is. (Before that the help screen assigns the first one.)
  GameData* data = gameData.get();
  TaskAssigner* assigner = TaskAssigner::instance;
  // Help status other than 1 means the help screen hasn't been completed; its closing tap assigns
  // the task instead.
  if (!data || !assigner || data->HelpStatus() != 1) return;
  AssignedTaskData* assigned = assignedTaskData.get();
  // An entry in the list is work in progress, so a restart keeps it and adds nothing.
  if (!assigned || !assigned->assignedTasks.empty()) return;
  if (!assigner->HasTaskToAssign()) return;
  assigner->AssignTask();
}

void UIManager::OnDestroy() {
  // Cleared only if it still points here; another manager may have replaced it in its own Awake,
  // and that pointer must survive.
  if (MetaWorldUi::instance == this) MetaWorldUi::instance = nullptr;
}

void UIManager::OnEnable() {
  // The subscription lives in the member until OnDisable resets it, so completions are handled,
  // and charged, only while the manager is enabled.
  subTaskCompleted_ = EventBroker::OnSubTaskCompleted.Subscribe(this, &UIManager::OnSubTaskCompletedHandler);
}
void UIManager::OnDisable() { subTaskCompleted_.Reset(); }

void UIManager::AddStar(int star) {
  GameData* data = gameData.get();
  if (!data) return;
  data->SetStars(AddToCounter(data->Stars(), star));
  // Read back after the write, so the HUD shows the number GameData holds rather than a sum worked
  // out here. The other three counter operations do the same.
  if (hUDPanel) hUDPanel->SetStarText(data->Stars());
}
void UIManager::UseStar(int count) {
  GameData* data = gameData.get();
  if (!data) return;
  // Callers don't get told whether the stars covered the price; a check for that belongs before
  // this call.
  data->SetStars(SpendFromCounter(data->Stars(), count));
  if (hUDPanel) hUDPanel->SetStarText(data->Stars());
}
void UIManager::AddGem(int gem) {
  GameData* data = gameData.get();
  if (!data) return;
  data->SetGems(AddToCounter(data->Gems(), gem));
  // The counter is stored even when no HUD is set; the HUD's next Show picks it up.
  if (hUDPanel) hUDPanel->SetGemText(data->Gems());
}
void UIManager::UseGem(int count) {
  GameData* data = gameData.get();
  if (!data) return;
  data->SetGems(SpendFromCounter(data->Gems(), count));
  if (hUDPanel) hUDPanel->SetGemText(data->Gems());
}

// Runs two seconds after a sub-task completes, through the Invoke in OnSubTaskCompletedHandler.
void UIManager::ShowPanels() {
  if (hUDPanel) hUDPanel->Show();
  if (bottomPanel) bottomPanel->Show();
}

// Opens the task panel and HUD three seconds after the call, through InitUI.
void UIManager::StartDelayed() { Invoke("InitUI", 3.0f); }

void UIManager::InitUI() {
  if (taskPanel) taskPanel->Show();
  if (hUDPanel) hUDPanel->Show();
}

// The event's own arguments are unused: the price is whatever StarsToUse holds at this moment. It
// must therefore be set before the sub-task can complete. With StarsToUse at 2, UseStar is asked
// for 2 stars and the gift bar is updated with the same 2.
void UIManager::OnSubTaskCompletedHandler(AreaType, const Task&, const SubTask&, int) {
  UseStar(StarsToUse);
  if (taskPanel && taskPanel->taskGiftBar) taskPanel->taskGiftBar->UpdateItem(StarsToUse);
  // The HUD and bottom bar return after a two-second wait.
  Invoke("ShowPanels", 2.0f);
}

void UIManager::ShowDecorOptionPanel(AreaType areaType, const Task& task, const SubTask& subTask, int decorId,
                                     int selectionId, bool redecor) {
  // A tap on a decorated item counts only while the house is idle, that is while the bar is up
  // (every panel, popup and guidance screen hides it).
  if (redecor && !(bottomPanel && bottomPanel->isActiveAndEnabled())) return;
  // A first decoration, with redecor false, gets here whether or not the bar is up.
  if (decorOptionPanel) decorOptionPanel->Show(areaType, task, subTask, decorId, selectionId, redecor);
}

}  // namespace lumen
