/*
 * Chooses a task's list item: the type decides first, then more than one sub-task means
 * Progressive.
 */
#include "meta/tasks/task_type_converter.h"

namespace lumen {

TaskItemType TaskTypeConverter::GetTaskItem(const Task& task) {
  if (task.type == TaskType::UnlockArea) return TaskItemType::UnlockArea;
  if (task.type == TaskType::WatchVideo) return TaskItemType::WatchVideo;
  return task.subTasks.size() > 1 ? TaskItemType::Progressive : TaskItemType::Normal;
}

}  // namespace lumen
