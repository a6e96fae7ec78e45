#pragma once
// Hands out the next task of the current area's to-do list.
#include "persistence/task.h"
#include "platform/core/instance.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class AssignedTaskData;
class TaskData;

class TaskAssigner : public Behaviour {
 public:
  /// The single instance, set when the component is created.
  static inline Instance<TaskAssigner> instance;

  TaskAssigner();
  ~TaskAssigner() override;

  /// Injection point.
  void Init(AssignedTaskData* assigned);
  /// The current area's catalogue and to-do list.
  void SetTaskData(TaskData* data);
  TaskData* GetTaskData() const;

  /// Development shortcut: releasing the A key assigns the next task.
  void Update() override;

  /// Assigns the first task of the to-do list (saved at once, OnTaskAssigned raised); with an
  /// empty list, logs it and shows the "Completed" popup instead. At most one task per call.
  void AssignTask();

 private:
  Ref<TaskData> taskData;
  Ref<AssignedTaskData> assignedTaskData;
};

}  // namespace lumen
