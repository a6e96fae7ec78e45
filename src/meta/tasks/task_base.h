#pragma once
// Base of the task executors: each handles the sub-tasks of one task kind delivered by DoTask,
// from the scene's start until it is disabled (a re-enabled executor stays unsubscribed).
#include "persistence/area_type.h"
#include "persistence/task.h"
#include "persistence/task_type.h"
#include "meta/events/broker_event.h"
#include "platform/core/component.h"

namespace lumen {

class GameObject;

class TaskBase : public Behaviour {
 public:
  TaskType taskType = TaskType::None;

  ~TaskBase() override;
  void OnEnable() override;
  void OnDisable() override;
  void DoTaskHandler(AreaType areaType, const Task& task, const SubTask& subTask, int decorId, bool redecor);

  /// The item named `key` under the item root of the area's scene object; null when missing.
  static GameObject* FindItem(AreaType areaType, const std::string& key);

 protected:
  /// Does a sub-task of this executor's kind.
  virtual void DoTask(AreaType areaType, const Task& task, const SubTask& subTask, int decorId, bool redecor) = 0;
  /// Raises OnSubTaskCompleted and OnTaskDataSaved (not a redecoration) with `selectionId`.
  static void Complete(AreaType areaType, const Task& task, const SubTask& subTask, int selectionId);

 private:
  Subscription doTask_;
};

}  // namespace lumen
