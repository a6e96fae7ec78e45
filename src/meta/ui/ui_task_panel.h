#pragma once
// The task book: one row per assigned task with its picture, text and the price of its next
// sub-task; the gift bar counting stars spent; the strip that flashes newly assigned tasks.
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/area_type.h"
#include "persistence/task.h"
#include "meta/world/template_loader.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class Image;
class Text;
class Button;
class Toggle;
class Transform;
class RectTransform;
class AreaManager;
class TaskHandler;
class AssignedTaskData;
class GiftData;
struct Sprite;

/// Image key of a loaded sprite ("atlas/name"); empty for none.
std::string SpriteKey(const Sprite* sprite);
/// `s` without surrounding white space (keys typed into the catalogue).
std::string TrimSpaces(const std::string& s);

class ITaskItem {
 public:
  virtual ~ITaskItem() = default;
  virtual void InitItem(AreaType areaType, const Task& task, int progress, int decorId) = 0;
  virtual void UpdateItem(int progress) = 0;
  virtual void ActionClicked() = 0;
};

class UITaskItemBase : public Behaviour, public ITaskItem {
 public:
  Ref<Image> icon;
  Ref<Text> description;
  Ref<Text> starTxt;
  Ref<Image> starImg;
  Ref<Button> action;
  std::int32_t progress = 0;
  std::int32_t decorId = 0;
  Task task;
  AreaType areaType = AreaType::bedroom;
  int TaskLenght() const { return static_cast<int>(task.subTasks.size()); }

  void Start() override;
  void InitItem(AreaType areaType, const Task& task, int progress, int decorId) override;
  void UpdateItem(int progress) override;
  void ActionClicked() override;
  virtual void AnimateStarAndHidePopup();
};

class UINormalTaskItem : public UITaskItemBase {};

class UIProgressiveTaskItem : public UITaskItemBase {
 public:
  Ref<Text> progressText;
  std::vector<Ref<Toggle>> toggles;
  void UpdateItem(int progress) override;
};

class UIUnlockAreaTaskItem : public UITaskItemBase {
 public:
  void ActionClicked() override;
};

class UIWatchVideoTaskItem : public UITaskItemBase {
 public:
  void ActionClicked() override;
};

class UITaskGift : public Behaviour {
 public:
  std::int32_t target = 10;
  Ref<Image> bar;
  Ref<Text> value;

  void Init(GiftData* data);
  void Start() override;
  /// Counts `stars` spent; each time the bar fills, the player gets the gift: one star,
  /// brought by the free bear.
  void UpdateItem(int stars);
  void UpdateBar(int progress, int target);
  void InitItem(int progress, int target) { UpdateBar(progress, target); }

 private:
  void GiveGift();
  Ref<GiftData> giftData;
};

class UITaskPanel : public TemplateLoader {
 public:
  Ref<Button> backButton;
  Ref<UITaskGift> taskGiftBar;
  Ref<Transform> itemContainer;
  std::vector<Ref<UITaskItemBase>> taskItems;

  void Init(AreaManager* areas, TaskHandler* handler, AssignedTaskData* assigned);
  void Show();
  void Hide();
  void BackOnClicked();
  void CheckForUITutorial();
  void RemoveUnlockAreaTaskItem();
  void UpdateTaskItems();
  void GenerateTaskItems();
  void GenerateTaskItem(const Task& task);
  void GenerateWatchVideoItem();

 private:
  void Place(GameObject* row);
  void HighlightFirstRow(float delay);
  Ref<AreaManager> areaManager;
  Ref<TaskHandler> taskHandler;
  Ref<AssignedTaskData> assignedTaskData;
};

class UITaskNotificationItem : public Behaviour {
 public:
  Ref<Image> icon;
  /// Shows the picture (an image key) and goes 2 s later.
  void InitItem(const std::string& spriteKey);
};

class UITaskNotificationArea : public TemplateLoader {
 public:
  std::string key = "TaskNotificationItem";
  Ref<Transform> itemContainer;
  /// How long a notification waits for its task's thumbnail before it is dropped.
  float thumbWaitSeconds = 5.0f;
  void OnEnable() override;
  void OnDisable() override;
  void OnTaskAssignedHandler(const Task& task);

 private:
  Routine Notify(std::string taskKey);
};

/// Marks the panel the task indicator belongs to.
class UITaskIndicatorPanel : public Behaviour {};

}  // namespace lumen
