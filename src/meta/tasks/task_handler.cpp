#include "meta/tasks/task_handler.h"

#include <fmt/format.h>

#include "meta/tasks/task_hooks.h"
#include "persistence/assigned_task_data.h"
#include "persistence/decor_data.h"
#include "persistence/task_data.h"
#include "platform/core/log.h"

namespace lumen {

TaskHandler::TaskHandler() { Ins = this; }

TaskHandler::~TaskHandler() {
  if (Ins == this) Ins = nullptr;
}

void TaskHandler::OnSubTaskCompletedHandler(AreaType areaType, const Task& task, const SubTask& subTask,
                                            int /*selectionId*/) {
  currentTaskKey = task.key;
  currentSubTaskKey = subTask.key;
  if (TaskHooks::logTaskEvent)
    TaskHooks::logTaskEvent(fmt::format("{}_task_completed", AreaTypeName(areaType)), "task_details",
                            fmt::format("task_{}_{}", subTask.id, subTask.key));
}

bool TaskHandler::IsCurrentTaskCompleted() const {
  const Task* task = GetCurrentTask();
  if (!task) return false;
  return GetProgress(currentTaskKey) == static_cast<int>(task->subTasks.size());
}

const Task* TaskHandler::GetCurrentTask() const {
  const Task* task = taskData ? taskData->FindTask(currentTaskKey) : nullptr;
  if (!task) Log::Error("task == null: currentTaskKey :: {}", currentTaskKey);
  return task;
}

int TaskHandler::GetProgress(const std::string& taskKey) const {
  const TaskProgress* p = decorData ? decorData->FindTask(taskKey) : nullptr;
  return p ? static_cast<int>(p->subTasks.size()) : 0;
}

int TaskHandler::GetDecorId(const std::string& taskKey, int progress) const {
  const TaskProgress* p = decorData ? decorData->FindTask(taskKey) : nullptr;
  if (!p || progress < 0 || progress >= static_cast<int>(p->subTasks.size())) return 0;
  return p->subTasks[static_cast<size_t>(progress)].decor_id;
}

bool TaskHandler::RetireIfCompleted(const std::string& taskKey) {
  if (!IsCurrentTaskCompleted()) return false;
  if (assignedTaskData) assignedTaskData->RemoveTask(taskKey);
  return true;
}

}  // namespace lumen
