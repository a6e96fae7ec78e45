#pragma once
// The task book: one row per assigned task with its picture, text and the price of its next
// sub-task, and the gift bar counting stars spent.
#include <vector>

#include "meta/events/broker_event.h"
#include "meta/ui/ui_task_gift.h"
#include "meta/ui/ui_task_item_base.h"
#include "meta/world/template_loader.h"
#include "platform/core/object.h"

namespace lumen {

class AreaManager;
class AssignedTaskData;
class GameData;
class Button;
class GameObject;
class TaskHandler;
class Transform;

class UITaskPanel : public TemplateLoader {
 public:
  Ref<Button> backButton;
  Ref<UITaskGift> taskGiftBar;
  Ref<Transform> itemContainer;
  // Holds only rows whose template has arrived. An entry can outlive its row, so test the Ref
  // before use.
  std::vector<Ref<UITaskItemBase>> taskItems;

  void Init(AreaManager* areas, TaskHandler* handler, AssignedTaskData* assigned, GameData* gameData);
  void OnEnable() override;
  void OnDisable() override;
  void Show();
  void Hide();
  /// A task assigned while the book is open gets its row at once.
  void OnTaskAssignedHandler(const Task& task);
  void BackOnClicked();
  void CheckForUITutorial();
  void RemoveUnlockAreaTaskItem();
  void UpdateTaskItems();
  void GenerateTaskItems();
  void GenerateTaskItem(const Task& task);
  void GenerateWatchVideoItem();

 private:
  Subscription taskAssigned_;
  void Place(GameObject* row);
  void HighlightFirstRow(float delay);
  Ref<AreaManager> areaManager;
  Ref<TaskHandler> taskHandler;
  Ref<AssignedTaskData> assignedTaskData;
  Ref<GameData> gameData;
};

}  // namespace lumen
