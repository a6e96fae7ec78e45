#include "persistence/task_data.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "persistence/assigned_task_data.h"
#include "persistence/decor_data.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(TaskData) {
  t.Base<DataBase>();
  t.Inject(&TaskData::Construct);
}

void TaskData::Construct(AssignedTaskData* assigned) { assignedTaskData = assigned; }

void TaskData::LoadData() {
  Log::Error("--LoadData--");
  toDoTasks.clear();
  allTasks = DataBase::LoadData<std::vector<Task>>(dataKeys.TaskData_TaskData);
}

void TaskData::SetToDoTasks(DecorData* decor, bool current) {
  Log::Error("--SetToDoTasks--");
  decorData = decor;
  // One pass over the progress instead of a scan per catalogue task: an area's catalogue and
  // progress both grow with the content.
  std::unordered_map<std::string_view, const TaskProgress*> progressByKey;
  if (decorData)
    for (const TaskProgress& p : decorData->tasks) progressByKey.emplace(p.key, &p);
  for (const Task& task : allTasks) {
    auto found = progressByKey.find(task.key);
    const TaskProgress* progress = found == progressByKey.end() ? nullptr : found->second;
    bool unfinished = !progress || std::any_of(task.subTasks.begin(), task.subTasks.end(), [&](const SubTask& s) {
      return std::none_of(progress->subTasks.begin(), progress->subTasks.end(),
                          [&](const SubTaskProgress& p) { return p.key == s.key; });
    });
    if (assignedTaskData && assignedTaskData->ContainsTask(task.key)) {
      // Done but still listed (an older save cut short between its files): a row that can
      // never be done would keep the next task from being assigned.
      if (current && !unfinished && !task.subTasks.empty()) {
        Log::Error("task \"{}\" is done but was still assigned; retired it", task.key);
        assignedTaskData->RemoveTask(task.key);
      }
      continue;
    }
    if (unfinished) toDoTasks.push_back(&task);
  }
}

const Task* TaskData::FindTask(const std::string& key) const {
  auto it = std::find_if(allTasks.begin(), allTasks.end(), [&](const Task& t) { return t.key == key; });
  // Points into allTasks, so the result is good only until the catalogue is loaded again.
  return it == allTasks.end() ? nullptr : &*it;
}

}  // namespace lumen
