#pragma once
// Single sub-tasks: item-update sound, the camera goes to the item, the item shows its new look.
#include "meta/tasks/item_task_base.h"

namespace lumen {

class SingleTask : public ItemTaskBase {
 public:
  SingleTask() { taskType = TaskType::Single; }

 protected:
  void DoTask(AreaType areaType, const Task& task, const SubTask& subTask, int decorId, bool redecor) override;
};

}  // namespace lumen
