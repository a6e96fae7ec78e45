/*
 * Keeps one area's chosen options as a task list that is loaded once in Awake, changed in memory
 * and written back whole after each accepted change. Lookups match the task key first and then the
 * sub-task key, both by linear search.
 */
#include "persistence/decor_data.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(DecorData) { t.Base<DataBase>(); }

void DecorData::Awake() {
  LoadFile();
  tasks = LoadData<std::vector<TaskProgress>>(dataKeys.DecorData_DecorData);
  // An entry for the task is enough, even one without sub-tasks. The list must be loaded first, or
  // both flags would stay false.
  BroomCleaned = FindTask("broom_clean") != nullptr;
  CoverRemoved = FindTask("cover_remove") != nullptr;
}

const TaskProgress* DecorData::FindTask(const std::string& taskKey) const {
  auto it = std::find_if(tasks.begin(), tasks.end(), [&](const TaskProgress& p) { return p.key == taskKey; });
  return it == tasks.end() ? nullptr : &*it;
}

TaskProgress* DecorData::FindTaskMutable(const std::string& taskKey) {
  // Casting const away is legal because this method runs on a non-const object. The pointer goes
  // into `tasks`, so adding a task may invalidate it.
  return const_cast<TaskProgress*>(std::as_const(*this).FindTask(taskKey));
}

static SubTaskProgress* FindSubTask(TaskProgress& task, const std::string& subTaskKey) {
  auto it = std::find_if(task.subTasks.begin(), task.subTasks.end(),
                         [&](const SubTaskProgress& p) { return p.key == subTaskKey; });
  return it == task.subTasks.end() ? nullptr : &*it;
}

void DecorData::SaveData(const std::string& taskKey, const std::string& subTaskKey, int value, bool redecor) {
  TaskProgress* task = FindTaskMutable(taskKey);
  SubTaskProgress* sub = task ? FindSubTask(*task, subTaskKey) : nullptr;
  if (sub) {
    // An existing entry is overwritten whether or not `redecor` is set, so saving again never adds
    // a second one.
    sub->decor_id = value;
  } else if (redecor) {
    // Only finished sub-tasks are offered for redecoration; anything else is a stale event.
    Log::Error("redecoration of {}/{} in {} ignored: that sub-task has no saved option", taskKey, subTaskKey,
               AreaTypeName(areaType));
    return;
  } else if (task) {
    task->subTasks.emplace_back(subTaskKey, value);
  } else {
    tasks.emplace_back(taskKey, SubTaskProgress(subTaskKey, value));
  }
  // The base must be named because this class's own SaveData hides the template.
  DataBase::SaveData(dataKeys.DecorData_DecorData, tasks);
}

int DecorData::GetDecorId(const std::string& taskKey, const std::string& subTaskKey) const {
  const TaskProgress* task = FindTask(taskKey);
  if (!task) return 0;
  for (const auto& s : task->subTasks)
    if (s.key == subTaskKey) return s.decor_id;
  // A saved option 0 gives the same result, so callers that must tell the two apart need FindTask.
  return 0;
}

}  // namespace lumen
