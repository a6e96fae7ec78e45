/*
 * Keeps the list of task rows in step with the assigned tasks and runs the first-visit guidance
 * over it. Rows load asynchronously: GenerateTaskItem starts a load, and its callback fills the
 * row and adds it to taskItems, so a requested row is not in the list until it arrives. The
 * handler's currentTaskKey names the task that was just worked on; Show uses it to update or
 * remove that row before asking for missing ones.
 */
#include "meta/ui/ui_task_panel.h"

#include <fmt/format.h>

#include <algorithm>

#include "meta/events/event_broker.h"
#include "meta/tasks/task_handler.h"
#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_bottom_panel.h"
#include "meta/ui/ui_hud_panel.h"
#include "meta/ui/ui_progressive_task_item.h"
#include "meta/ui/ui_tutorial_panel.h"
#include "meta/world/area_manager.h"
#include "persistence/assigned_task_data.h"
#include "persistence/decor_data.h"
#include "persistence/game_data.h"
#include "persistence/task_data.h"
#include "persistence/task_type_converter.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/timer.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

LUMEN_COMPONENT(UITaskPanel) {
  t.Base<TemplateLoader>();
  t.Field("backButton", &UITaskPanel::backButton);
  t.Field("taskGiftBar", &UITaskPanel::taskGiftBar);
  t.Field("itemContainer", &UITaskPanel::itemContainer);
  t.Method("Show", &UITaskPanel::Show);
  t.Method("Hide", &UITaskPanel::Hide);
  t.Method("BackOnClicked", &UITaskPanel::BackOnClicked);
  t.Inject(&UITaskPanel::Init);
}

void UITaskPanel::Init(AreaManager* areas, TaskHandler* handler, AssignedTaskData* assigned, GameData* data) {
  areaManager = areas;
  taskHandler = handler;
  assignedTaskData = assigned;
  gameData = data;
}

// The next task comes 3 s after one is finished, and the book can be open by then: without its
// row the list stays empty (and during the first visit's guidance, whose back button is off,
// the player could not leave it).
void UITaskPanel::OnEnable() {
  taskAssigned_ = EventBroker::OnTaskAssigned.Subscribe(this, &UITaskPanel::OnTaskAssignedHandler);
}

void UITaskPanel::OnDisable() { taskAssigned_.Reset(); }

void UITaskPanel::OnTaskAssignedHandler(const Task& task) {
  // Rows are matched by task key. References to destroyed rows read as null and are passed over.
  const bool has = std::any_of(taskItems.begin(), taskItems.end(),
                               [&](const Ref<UITaskItemBase>& r) { return r && r->task.key == task.key; });
  if (!has) GenerateTaskItem(task);
}

void UITaskPanel::Show() {
  gameObject()->SetActive(true);
  // The worked-on row is settled first, then missing rows are requested. The object must already
  // be active, as the loads run as its coroutines.
  UpdateTaskItems();
  GenerateTaskItems();
  CheckForUITutorial();
  if (UIManager::instance && UIManager::instance->bottomPanel) UIManager::instance->bottomPanel->Hide();
}

void UITaskPanel::Hide() {
  // Drops row loads still under way. Their rows never reached taskItems, so the next Show requests
  // them again for tasks still assigned.
  StopAllCoroutines();
  // Status 0 is the state in which CheckForUITutorial turned the back button off and scheduled the
  // highlight; both are undone here.
  if (gameData && gameData->UITutorialStatus() == 0) {
    if (backButton) backButton->SetInteractable(true);
    if (UIManager::instance && UIManager::instance->tutorialPanel) UIManager::instance->tutorialPanel->HideTaskItem();
  }
  gameObject()->SetActive(false);
}

// Only brings back the other panels; closing the book itself is left to Hide.
void UITaskPanel::BackOnClicked() {
  if (!UIManager::instance) return;
  if (UIManager::instance->hUDPanel) UIManager::instance->hUDPanel->Show();
  if (UIManager::instance->bottomPanel) UIManager::instance->bottomPanel->Show();
}

void UITaskPanel::CheckForUITutorial() {
  UITutorialPanel* tutorial = UIManager::instance ? UIManager::instance->tutorialPanel.get() : nullptr;
  // The pointer at the task book goes away whatever the tutorial status, since the book is now
  // open.
  if (tutorial) tutorial->HideTaskBook();
  if (!gameData || gameData->UITutorialStatus() != 0) return;
  if (backButton) backButton->SetInteractable(false);
  HighlightFirstRow(1.0f);
}

void UITaskPanel::HighlightFirstRow(float delay) {
  // The highlight needs a row: when the first one has not arrived yet, look again shortly.
  Timer::Schedule(this, delay, [this] {
    // Rows destroyed elsewhere leave null references; clearing them makes front() below a live
    // row.
    taskItems.erase(std::remove_if(taskItems.begin(), taskItems.end(), [](const Ref<UITaskItemBase>& r) { return !r; }),
                    taskItems.end());
    if (taskItems.empty()) {
      // The first look comes after 1.0 s, then one every 0.1 s until a row exists.
      HighlightFirstRow(0.1f);
      return;
    }
    UITutorialPanel* tutorial = UIManager::instance ? UIManager::instance->tutorialPanel.get() : nullptr;
    if (tutorial) tutorial->ShowTaskItem(dynamic_cast<RectTransform*>(taskItems.front()->transform()));
  });
}

// Removes whichever row is first, without checking its task. A null reference is simply erased.
void UITaskPanel::RemoveUnlockAreaTaskItem() {
  if (taskItems.empty()) return;
  if (UITaskItemBase* row = taskItems.front().get()) Destroy(row->gameObject());
  taskItems.erase(taskItems.begin());
}

void UITaskPanel::UpdateTaskItems() {
  TaskHandler* handler = taskHandler.get();
  if (!handler) return;
  auto it = std::find_if(taskItems.begin(), taskItems.end(), [&](const Ref<UITaskItemBase>& r) {
    return r && r->task.key == handler->currentTaskKey;
  });
  // No row for the current task, so the handler's keys are left as they are.
  if (it == taskItems.end()) return;
  if (handler->IsCurrentTaskCompleted()) {
    // Destroyed before the erase, which invalidates the iterator.
    Destroy((*it)->gameObject());
    taskItems.erase(it);
  } else {
    (*it)->UpdateItem(handler->GetProgress(handler->currentTaskKey));
  }
  // The gift bar already counted the stars when they were spent (UIManager).
  handler->currentTaskKey.clear();
  // With both keys empty, the next Show does not process the same sub-task again.
  handler->currentSubTaskKey.clear();
}

void UITaskPanel::GenerateTaskItems() {
  if (!assignedTaskData) return;
  // Copied: a row's load may finish while the list changes.
  const std::vector<Task> assigned = assignedTaskData->assignedTasks;
  for (const Task& task : assigned) {
    const bool has = std::any_of(taskItems.begin(), taskItems.end(),
                                 [&](const Ref<UITaskItemBase>& r) { return r && r->task.key == task.key; });
    if (!has) GenerateTaskItem(task);
  }
}

void UITaskPanel::Place(GameObject* row) {
  Transform* t = row->transform();
  t->SetParent(itemContainer.get(), false);
  t->SetLocalScale({1, 1, 1});
}

void UITaskPanel::GenerateTaskItem(const Task& task) {
  // The template key is the task's item name followed by "Item", so each kind of task can have its
  // own row template.
  const std::string key = fmt::format("{}Item", TaskTypeConverter::GetTaskItemName(TaskTypeConverter::GetTaskItem(task)));
  // The callback runs after the load, when the caller's reference may no longer be valid, so it
  // captures a copy.
  Task copy = task;
  Callback arrived = [this, copy](GameObject* row) {
    // Asking for the base type also finds the derived kinds of row. A template without one is
    // discarded.
    UITaskItemBase* item = row->GetComponent<UITaskItemBase>();
    if (!item) {
      Destroy(row);
      return;
    }
    Place(row);
    // Read when the row arrives rather than when it was requested, so progress made during the
    // load is included. The decor id depends on this progress.
    const int progress = taskHandler ? taskHandler->GetProgress(copy.key) : 0;
    const int decorId = taskHandler ? taskHandler->GetDecorId(copy.key, progress) : 0;
    const AreaType area = areaManager ? areaManager->GetCurrentAreaType() : AreaType::bedroom;
    item->InitItem(area, copy, progress, decorId);
    taskItems.emplace_back(item);
    // Must follow InitItem: the step icons and "done/all" text are drawn from the sub-task count
    // of the task stored there.
    if (auto* p = dynamic_cast<UIProgressiveTaskItem*>(item)) p->UpdateItem(progress);
  };
  StartCoroutine(LoadTemplate(key, arrived));
}

void UITaskPanel::GenerateWatchVideoItem() {
  // This row is offered only at tutorial status 1. It skips InitItem, so it keeps the contents of
  // its template.
  if (!gameData || gameData->UITutorialStatus() != 1) return;
  Callback arrived = [this](GameObject* row) {
    Place(row);
    if (UITaskItemBase* item = row->GetComponent<UITaskItemBase>()) taskItems.emplace_back(item);
  };
  StartCoroutine(LoadTemplate("WatchVideoItem", arrived));
}

}  // namespace lumen
