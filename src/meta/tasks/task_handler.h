#pragma once
// Knows the current task and sub-task, answers progress questions for the task list, reports
// finished sub-tasks to analytics and retires finished tasks.
#include <string>

#include "meta/tasks/area_type.h"
#include "meta/tasks/task.h"

namespace lumen {

class AssignedTaskData;
class DecorData;
class TaskAssigner;
class TaskData;

class TaskHandler {
 public:
  /// The single instance, set when the component is created.
  static inline TaskHandler* Ins = nullptr;

  TaskHandler();
  virtual ~TaskHandler();

  /// Task and sub-task of the last completed sub-task; the task panel clears them.
  std::string currentTaskKey;
  std::string currentSubTaskKey;

  /// Injection point.
  void Init(TaskAssigner* assigner, AssignedTaskData* assigned) {
    taskAssigner = assigner;
    assignedTaskData = assigned;
  }
  /// The current area's catalogue and decoration record.
  void SetTaskData(TaskData* data, DecorData* decor) {
    taskData = data;
    decorData = decor;
  }

  void OnSubTaskCompletedHandler(AreaType areaType, const Task& task, const SubTask& subTask, int selectionId);
  /// Whether the current task's progress equals its number of sub-tasks; false when there is
  /// no current task.
  bool IsCurrentTaskCompleted() const;
  /// The catalogue task keyed `currentTaskKey`; null (logged) when there is none.
  const Task* GetCurrentTask() const;
  /// Number of saved sub-task entries of the task; 0 when it was never begun.
  int GetProgress(const std::string& taskKey) const;
  /// The option saved for sub-task number `progress` (from 0) of the task; 0 when there is none.
  int GetDecorId(const std::string& taskKey, int progress) const;

  /// One frame after a completed sub-task: retires the task when it is finished. True when the
  /// next task is due.
  bool RetireIfCompleted(const std::string& taskKey);

 private:
  TaskData* taskData = nullptr;
  DecorData* decorData = nullptr;
  TaskAssigner* taskAssigner = nullptr;
  AssignedTaskData* assignedTaskData = nullptr;
};

}  // namespace lumen
