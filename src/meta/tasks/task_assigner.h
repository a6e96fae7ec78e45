#pragma once
// Hands out the next task of the current area's to-do list.
#include "meta/tasks/task.h"

namespace lumen {

class AssignedTaskData;
class TaskData;

class TaskAssigner {
 public:
  /// The single instance, set when the component is created.
  static inline TaskAssigner* Ins = nullptr;

  TaskAssigner();
  virtual ~TaskAssigner();

  /// Injection point.
  void Init(AssignedTaskData* assigned) { assignedTaskData = assigned; }
  /// The current area's catalogue and to-do list.
  void SetTaskData(TaskData* data) { taskData = data; }
  TaskData* GetTaskData() const { return taskData; }

  /// Assigns the first task of the to-do list (saved at once, OnTaskAssigned raised); with an
  /// empty list, logs it and shows the "Completed" popup instead. At most one task per call.
  void AssignTask();

 private:
  TaskData* taskData = nullptr;
  AssignedTaskData* assignedTaskData = nullptr;
};

}  // namespace lumen
