#pragma once
// Decor sub-tasks: the camera goes to the item and the decor option panel opens; the panel
// raises the completion events when the player confirms.
#include "meta/tasks/item_task_base.h"

namespace lumen {

class DecorTask : public ItemTaskBase {
 public:
  DecorTask() { taskType = TaskType::Decor; }

 protected:
  void DoTask(AreaType areaType, const Task& task, const SubTask& subTask, int decorId, bool redecor) override;
};

}  // namespace lumen
