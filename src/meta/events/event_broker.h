/*
 * Pairs each static event with a static Call function that passes its arguments straight through.
 * Raise is private to BrokerEvent and open to EventBroker as a friend, so other code can subscribe
 * freely but has to raise through the Call functions. Executors built on TaskBase answer DoTask
 * and report back through OnSubTaskCompleted and OnTaskDataSaved. Tasks and strings travel by
 * reference, so a handler that needs one after it returns must copy it.
 */
#pragma once
// The hub through which the meta game's parts talk without holding each other. A component
// subscribes in OnEnable, keeping the handle:
//   areaUnlocked_ = EventBroker::OnAreaUnlocked.Subscribe(this, &Area::OnAreaUnlockedHandler);
// and resets it in OnDisable. Events are raised through their Call operation; subscribers
// filter for themselves.
#include <string>

#include "meta/events/broker_event.h"
#include "persistence/area_type.h"
#include "persistence/task.h"

namespace lumen {

class EventBroker {
 public:
  // Main thread only. Every raise calls the handlers synchronously, in subscription order,
  // before it returns.
  static inline BrokerEvent<AreaType> OnAreaUnlocked;
  // Carries the area, the sub-task key, the selected option and the redecor flag. OnOptionHide has
  // the same shape, but its int is a decor id.
  static inline BrokerEvent<AreaType, const std::string&, int, bool> OnOptionSelected;
  static inline BrokerEvent<AreaType, const std::string&, int, bool> OnOptionHide;
  // The task key comes before the sub-task key; both are strings, so the compiler does not catch a
  // swap.
  static inline BrokerEvent<AreaType, const std::string&, const std::string&, int, bool> OnTaskDataSaved;
  // TaskAssigner raises this before it takes the task off the to-do list, so handlers can still
  // find it there.
  static inline BrokerEvent<const Task&> OnTaskAssigned;
  // The int is the selection id: SingleTask sends 1 and CoverRemoveTask sends -1.
  static inline BrokerEvent<AreaType, const Task&, const SubTask&, int> OnSubTaskCompleted;
  // Reaches each subscribed executor, and TaskBase drops the tasks whose type is not its own. A
  // decorId of 0 makes DecorTask highlight option 1.
  static inline BrokerEvent<AreaType, const Task&, const SubTask&, int, bool> DoTask;
  // Sends the task type and keys instead of the task records; the festival row passes trimmed keys
  // and redecor as true.
  static inline BrokerEvent<TaskType, AreaType, const std::string&, const std::string&, int, bool> DoEventTask;
  // The string is the sub-task key, not the task key.
  static inline BrokerEvent<AreaType, const std::string&> OnSingleTaskCompleted;
  static inline BrokerEvent<AreaType> OnBroomClean;
  static inline BrokerEvent<AreaType> OnDustCoverRemove;
  static inline BrokerEvent<AreaType, const std::string&> OnBoxClean;
  static inline BrokerEvent<AreaType> OnUnlockArea;

  static void CallOnAreaUnlocked(AreaType areaType) { OnAreaUnlocked.Raise(areaType); }
  static void CallOnOptionSelected(AreaType areaType, const std::string& subTaskKey, int selectionId, bool redecor) {
    OnOptionSelected.Raise(areaType, subTaskKey, selectionId, redecor);
  }
  static void CallOnOptionHide(AreaType areaType, const std::string& subTaskKey, int decorId, bool redecor) {
    OnOptionHide.Raise(areaType, subTaskKey, decorId, redecor);
  }
  static void CallOnTaskDataSaved(AreaType areaType, const std::string& taskKey, const std::string& subTaskKey,
                                  int selectionId, bool redecor) {
    OnTaskDataSaved.Raise(areaType, taskKey, subTaskKey, selectionId, redecor);
  }
  static void CallOnTaskAssigned(const Task& task) { OnTaskAssigned.Raise(task); }
  static void CallOnSubTaskCompleted(AreaType areaType, const Task& task, const SubTask& subTask, int selectionId) {
    OnSubTaskCompleted.Raise(areaType, task, subTask, selectionId);
  }
  static void CallDoTask(AreaType areaType, const Task& task, const SubTask& subTask, int decorId, bool redecor) {
    DoTask.Raise(areaType, task, subTask, decorId, redecor);
  }
  static void CallDoEventTask(TaskType taskType, AreaType areaType, const std::string& taskKey,
                              const std::string& subTaskKey, int decorId, bool redecor) {
    DoEventTask.Raise(taskType, areaType, taskKey, subTaskKey, decorId, redecor);
  }
  static void CallOnSingleTaskCompleted(AreaType areaType, const std::string& subTaskKey) {
    OnSingleTaskCompleted.Raise(areaType, subTaskKey);
  }
  static void CallOnBroomClean(AreaType areaType) { OnBroomClean.Raise(areaType); }
  static void CallOnDustCoverRemove(AreaType areaType) { OnDustCoverRemove.Raise(areaType); }
  static void CallOnBoxClean(AreaType areaType, const std::string& subTaskKey) { OnBoxClean.Raise(areaType, subTaskKey); }
  static void CallOnUnlockArea(AreaType areaType) { OnUnlockArea.Raise(areaType); }
};

}  // namespace lumen
