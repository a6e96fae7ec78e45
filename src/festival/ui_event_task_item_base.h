#pragma once
// A row of the festival's task list: the festive thumbnail, the festival wording and the gem
// price of the task's next sub-task. Tapping it closes the list and asks the festival's
// executor to open the sub-task.
#include "persistence/area_type.h"
#include "persistence/task.h"
#include "platform/core/component.h"

namespace lumen {

class Button;
class Image;
class Text;

class UIEventTaskItemBase : public Behaviour {
 public:
  Ref<Image> icon;
  Ref<Text> description;
  Ref<Text> gemTxt;
  Ref<Image> gemImg;
  Ref<Button> action;
  /// Sub-tasks already festive: also the index of the next one.
  int progress = 0;
  int decorId = 0;
  Task task;
  AreaType areaType = AreaType::bedroom;

  int TaskLenght() const { return static_cast<int>(task.subTasks.size()); }

  void Start() override;
  virtual void InitItem(AreaType areaType, const Task& task, int progress, int decorId);
  virtual void UpdateItem(int progress);
  virtual void ActionClicked();
  void AnimateStarAndHidePopup();

 private:
  bool listening_ = false;
};

}  // namespace lumen
