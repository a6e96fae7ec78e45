/*
 * Sorts tasks into list item kinds, by type first and then by sub-task count.
 */
#include "persistence/task_type_converter.h"

namespace lumen {

TaskItemType TaskTypeConverter::GetTaskItem(const Task& task) {
  if (task.type == TaskType::UnlockArea) return TaskItemType::UnlockArea;
  if (task.type == TaskType::WatchVideo) return TaskItemType::WatchVideo;
  // No sub-tasks at all gives Normal, just as one does.
  return task.subTasks.size() > 1 ? TaskItemType::Progressive : TaskItemType::Normal;
}

const char* TaskTypeConverter::GetTaskItemName(TaskItemType type) {
  switch (type) {
    case TaskItemType::Normal: return "Normal";
    case TaskItemType::Progressive: return "Progressive";
    case TaskItemType::UnlockArea: return "UnlockArea";
    case TaskItemType::WatchVideo: return "WatchVideo";
  }
  // Reached only with a number outside the enum.
  return "Normal";
}

}  // namespace lumen
