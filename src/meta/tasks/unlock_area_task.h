#pragma once
// Unlock-area sub-tasks: 0.1 s after the completion events the area manager opens the next area.
#include "meta/tasks/task_base.h"

namespace lumen {

class AreaManager;
class UnlockAreaTask : public TaskBase {
 public:
  UnlockAreaTask() { taskType = TaskType::UnlockArea; }
  void Construct(AreaManager* areaManager);
  /// Lets the completion events of the sub-task be handled before the current area changes.
  static constexpr float kUnlockDelay = 0.1f;

 private:
  Ref<AreaManager> areaManager;

 protected:
  void DoTask(AreaType areaType, const Task& task, const SubTask& subTask, int decorId, bool redecor) override;
};

}  // namespace lumen
