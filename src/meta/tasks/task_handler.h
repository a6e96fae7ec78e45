#pragma once
// Knows the current task and sub-task, answers progress questions for the task list, reports
// finished sub-tasks to analytics and retires finished tasks.
#include <set>
#include <string>

#include "persistence/area_type.h"
#include "platform/core/instance.h"
#include "persistence/task.h"
#include "meta/events/broker_event.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/save/save_journal.h"

namespace lumen {

class AssignedTaskData;
class DecorData;
class TaskAssigner;
class TaskData;

class TaskHandler : public Behaviour {
 public:
  /// The single instance, set when the component is created.
  static inline Instance<TaskHandler> instance;

  TaskHandler();
  ~TaskHandler() override;

  /// Listens to OnSubTaskCompleted while enabled.
  void OnEnable() override;
  void OnDisable() override;

  /// Task and sub-task of the last completed sub-task; the task panel clears them.
  std::string currentTaskKey;
  std::string currentSubTaskKey;

  /// Injection point.
  void Init(TaskAssigner* assigner, AssignedTaskData* assigned);
  /// The current area's catalogue and decoration record.
  void SetTaskData(TaskData* data, DecorData* decor);

  /// Remembers the sub-task, reports it to analytics and, one frame later on the second
  /// scheduler, retires the task if it is finished and assigns the next one 3 s after that.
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

  TaskData* GetTaskData() const;
  DecorData* GetDecorData() const;

 private:
  Subscription subTaskCompleted_;
  // One per completed sub-task; ends early if the handler is destroyed while it waits.
  static Routine _CheckForTaskComplete(Ref<TaskHandler> self, std::string taskKey, SaveTransaction save);
  // Tasks being retired: two sub-tasks reported in one frame must not assign two next tasks.
  std::set<std::string> retiring_;

  Ref<TaskData> taskData;
  Ref<DecorData> decorData;
  Ref<TaskAssigner> taskAssigner;
  Ref<AssignedTaskData> assignedTaskData;
};

}  // namespace lumen
