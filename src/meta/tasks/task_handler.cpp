/*
 * Follows the player's work on a task and moves on when it is finished. A completed sub-task
 * arrives through EventBroker, is remembered by key and logged, and starts a detached routine that
 * checks a frame later whether the whole task is done. Progress comes from comparing the catalogue
 * in TaskData with the saved entries in DecorData, so SetTaskData has to supply both before the
 * check can succeed. A finished task leaves the assigned list first, and the assigner is asked for
 * another after a pause.
 */
#include "meta/tasks/task_handler.h"

#include "services/scene_bindings.h"
#include "services/analytics_manager.h"

#include <fmt/format.h>

#include "meta/events/event_broker.h"
#include "meta/tasks/task_assigner.h"
#include "persistence/assigned_task_data.h"
#include "persistence/decor_data.h"
#include "persistence/task_data.h"
#include "platform/core/detached_routines.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(TaskHandler) {
  t.Base<Behaviour>();
  t.Field("currentTaskKey", &TaskHandler::currentTaskKey);
  t.Field("currentSubTaskKey", &TaskHandler::currentSubTaskKey);
  t.Inject(&TaskHandler::Init);
}

TaskHandler::TaskHandler() { instance = this; }

TaskHandler::~TaskHandler() {
  // A newer handler may already have registered itself; destroying the older one must not clear
  // its pointer.
  if (instance == this) instance = nullptr;
}

void TaskHandler::Init(TaskAssigner* assigner, AssignedTaskData* assigned) {
  taskAssigner = assigner;
  assignedTaskData = assigned;
}

void TaskHandler::SetTaskData(TaskData* data, DecorData* decor) {
  taskData = data;
  decorData = decor;
}

TaskData* TaskHandler::GetTaskData() const { return taskData.get(); }
DecorData* TaskHandler::GetDecorData() const { return decorData.get(); }

void TaskHandler::OnEnable() {
  subTaskCompleted_ = EventBroker::OnSubTaskCompleted.Subscribe(this, &TaskHandler::OnSubTaskCompletedHandler);
}

void TaskHandler::OnDisable() { subTaskCompleted_.Reset(); }

void TaskHandler::OnSubTaskCompletedHandler(AreaType areaType, const Task& task, const SubTask& subTask,
                                            int /*selectionId*/) {
  currentTaskKey = task.key;
  currentSubTaskKey = subTask.key;
  if (AnalyticsManager* analytics = Collaborator<AnalyticsManager>(this))
    analytics->LogTaskEvent(fmt::format("{}_task_completed", AreaTypeName(areaType)), "task_details",
                            fmt::format("task_{}_{}", subTask.id, subTask.key));
  // The sub-task's commit stays open until a finished task has left the list, a frame later.
  DetachedRoutines::RunCoroutine(_CheckForTaskComplete(Ref<TaskHandler>(this), task.key, SaveTransaction()));
}

// The arguments are taken by value because the routine outlives the call that starts it: a
// reference to the event's task could dangle after the first co_await.
Routine TaskHandler::_CheckForTaskComplete(Ref<TaskHandler> self, std::string taskKey, SaveTransaction save) {
  // By the next frame the progress record has saved the sub-task: OnTaskDataSaved follows
  // OnSubTaskCompleted in the same call chain.
  co_await NextFrame{};
  if (!self || !self->IsCurrentTaskCompleted()) co_return;
  if (!self->retiring_.insert(taskKey).second) co_return;
  if (self->assignedTaskData) self->assignedTaskData->RemoveTask(taskKey);
  // Committed before the wait, so the transaction does not stay open for another three seconds.
  save.Commit();
  co_await WaitForSeconds(3);
  if (!self) co_return;
  self->retiring_.erase(taskKey);
  if (self->taskAssigner) self->taskAssigner->AssignTask();
}

bool TaskHandler::IsCurrentTaskCompleted() const {
  const Task* task = GetCurrentTask();
  if (!task) return false;
  // With three sub-tasks in the catalogue, three saved entries give true and two give false.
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
  // With two saved entries, progress 0 and 1 are valid and 2 gives 0.
  if (!p || progress < 0 || progress >= static_cast<int>(p->subTasks.size())) return 0;
  return p->subTasks[static_cast<size_t>(progress)].decor_id;
}

}  // namespace lumen
