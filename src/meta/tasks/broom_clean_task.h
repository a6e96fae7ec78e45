#pragma once
// Broom-clean sub-tasks: the waste of the area is swept away.
#include "meta/tasks/task_base.h"

namespace lumen {


class BroomCleanTask : public TaskBase {
 public:
  BroomCleanTask() { taskType = TaskType::BroomClean; }

 protected:
  void DoTask(AreaType areaType, const Task& task, const SubTask& subTask, int decorId, bool redecor) override;
};

}  // namespace lumen
