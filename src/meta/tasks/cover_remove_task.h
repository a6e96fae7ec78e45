#pragma once
// Cover-remove sub-tasks: the dust covers of the area fade away.
#include "meta/tasks/task_base.h"

namespace lumen {


class CoverRemoveTask : public TaskBase {
 public:
  CoverRemoveTask() { taskType = TaskType::CoverRemove; }

 protected:
  void DoTask(AreaType areaType, const Task& task, const SubTask& subTask, int decorId, bool redecor) override;
};

}  // namespace lumen
