#pragma once
// Box-clean sub-tasks: the heap named by the sub-task packs itself away.
#include "meta/tasks/task_base.h"

namespace lumen {


class BoxCleanTask : public TaskBase {
 public:
  BoxCleanTask() { taskType = TaskType::BoxClean; }

 protected:
  void DoTask(AreaType areaType, const Task& task, const SubTask& subTask, int decorId, bool redecor) override;
};

}  // namespace lumen
