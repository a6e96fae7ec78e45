#pragma once
#include "persistence/task.h"

namespace lumen {

class TaskTypeConverter {
 public:
  /// The list item that shows `task`: UnlockArea and WatchVideo by type, otherwise Progressive
  /// for more than one sub-task, else Normal.
  static TaskItemType GetTaskItem(const Task& task);
  /// The kind's name as row template keys spell it ("Normal", "Progressive", ...).
  static const char* GetTaskItemName(TaskItemType type);
};

}  // namespace lumen
