#pragma once
// Hands out the next task of the current area's to-do list.
#include "persistence/task.h"
#include "platform/core/instance.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class AreaManager;
class AssignedTaskData;
class TaskData;

class TaskAssigner : public Behaviour {
 public:
  /// The single instance, set when the component is created.
  static inline Instance<TaskAssigner> instance;

  TaskAssigner();
  ~TaskAssigner() override;

  /// Injection point; without an area manager a finished area opens no next one.
  void Init(AssignedTaskData* assigned, AreaManager* areas = nullptr);
  /// The current area's catalogue and to-do list.
  void SetTaskData(TaskData* data);
  TaskData* GetTaskData() const;

  /// Development shortcut: releasing the A key assigns the next task.
  void Update() override;

  /// Assigns the first task of the to-do list (saved at once, OnTaskAssigned raised). An empty
  /// list first opens the next area if it is still locked and takes that area's first task;
  /// with none to open, logs it and shows the "Completed" popup instead. At most one task per call.
  void AssignTask();
  /// Whether AssignTask has a task to give: the list has one, or a locked next area will.
  bool HasTaskToAssign() const;

 private:
  Ref<TaskData> taskData;
  Ref<AssignedTaskData> assignedTaskData;
  Ref<AreaManager> areaManager;
};

}  // namespace lumen
