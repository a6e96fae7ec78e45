#pragma once
// Reads festival progress out of the event area's catalogue and decoration record: a sub-task
// is festive when its saved look is the festive one. The festival saves nothing of its own.
#include <string>

#include "platform/core/component.h"
#include "platform/core/instance.h"

namespace lumen {

class DecorData;
class TaskData;
struct Task;
struct TaskProgress;

/// The look id of the festive look, next to the normal looks 1 to 3.
inline constexpr int kFestiveLook = 4;

/// `key` without surrounding white space (catalogue keys may carry stray blanks).
std::string TrimKey(const std::string& key);

class EventTaskHandler : public Behaviour {
 public:
  static inline Instance<EventTaskHandler> instance;

  /// The event area's catalogue and decoration record (scene references).
  Ref<TaskData> taskData;
  Ref<DecorData> decorData;

  void Awake() override;

  /// The task's festival wording; empty for an unknown key.
  std::string GetTaskDescription(const std::string& taskKey) const;
  /// The gem price of the sub-task's festive look; 0 for unknown keys.
  int GetSubTaskGems(const std::string& taskKey, const std::string& subTaskKey) const;
  /// Sub-tasks of the task; 0 (logged) for an unknown key.
  int GetSubTaskCount(const std::string& taskKey) const;
  /// Entries of the task's record carrying the festive look.
  int GetProgress(const std::string& taskKey) const;
  bool IsTaskCompleted(const std::string& taskKey) const;
  /// The saved look of entry `progress` of the task's record; 0 without a record or entry.
  int GetDecorId(const std::string& taskKey, int progress) const;
  /// The record exists and one of its entries has a normal look.
  bool IsTaskCompletedWithoutEvent(const std::string& taskKey) const;

  /// The catalogue, read on first use: a finished area does not read its own.
  TaskData* Catalogue() const;
  const Task* FindTask(const std::string& taskKey) const;

 private:
  const TaskProgress* FindRecord(const std::string& taskKey) const;
};

}  // namespace lumen
