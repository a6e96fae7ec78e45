/*
 * Answers questions about festival tasks by joining two sources: the catalogue says which
 * sub-tasks a task has, their prices and wording, and the decoration record says which looks were
 * saved. Each query looks its task up afresh and caches no result, so a saved look counts at the
 * next call. A missing source or key gives an empty or zero answer.
 */
#include "festival/event_task_handler.h"

#include <algorithm>

#include "persistence/task.h"
#include "persistence/task_progress.h"
#include "persistence/decor_data.h"
#include "persistence/task_data.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(EventTaskHandler) {
  t.Base<Behaviour>();
  t.Field("taskData", &EventTaskHandler::taskData);
  t.Field("decorData", &EventTaskHandler::decorData);
}

std::string TrimKey(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  // Blank text must leave here, because substr with npos as its start throws. Otherwise " lamp\n"
  // has b = 1 and its last letter at 4, so 4 - 1 + 1 = 4 characters are kept.
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

void EventTaskHandler::Awake() { instance = this; }

TaskData* EventTaskHandler::Catalogue() const {
  TaskData* t = taskData.get();
  // An empty task list is the sign of an unread catalogue, so one that stays empty is read again
  // on the next call.
  if (t && t->allTasks.empty()) t->LoadData();
  return t;
}

const Task* EventTaskHandler::FindTask(const std::string& taskKey) const {
  TaskData* t = Catalogue();
  return t ? t->FindTask(taskKey) : nullptr;
}

const TaskProgress* EventTaskHandler::FindRecord(const std::string& taskKey) const {
  DecorData* d = decorData.get();
  return d ? d->FindTask(taskKey) : nullptr;
}

std::string EventTaskHandler::GetTaskDescription(const std::string& taskKey) const {
  const Task* task = FindTask(taskKey);
  return task ? task->eventDesc : std::string();
}

int EventTaskHandler::GetSubTaskGems(const std::string& taskKey, const std::string& subTaskKey) const {
  const Task* task = FindTask(taskKey);
  if (!task) return 0;
  for (const SubTask& s : task->subTasks)
    if (s.key == subTaskKey) return s.gems;
  return 0;
}

int EventTaskHandler::GetSubTaskCount(const std::string& taskKey) const {
  const Task* task = FindTask(taskKey);
  if (!task) {
    Log::Error("task == null --> taskKey :: " + taskKey);
    return 0;
  }
  return static_cast<int>(task->subTasks.size());
}

int EventTaskHandler::GetProgress(const std::string& taskKey) const {
  const TaskProgress* record = FindRecord(taskKey);
  if (!record) return 0;
  return static_cast<int>(std::count_if(record->subTasks.begin(), record->subTasks.end(),
                                        [](const SubTaskProgress& s) { return s.decor_id == kFestiveLook; }));
}

// A task with three sub-tasks and saved looks 4, 4, 2 has progress 2, so it is not complete.
bool EventTaskHandler::IsTaskCompleted(const std::string& taskKey) const {
  return GetSubTaskCount(taskKey) == GetProgress(taskKey);
}

int EventTaskHandler::GetDecorId(const std::string& taskKey, int progress) const {
  const TaskProgress* record = FindRecord(taskKey);
  // progress is a zero-based index into the record's entries, in the record's own order rather
  // than the catalogue's.
  if (!record || progress < 0 || progress >= static_cast<int>(record->subTasks.size())) return 0;
  return record->subTasks[progress].decor_id;
}

bool EventTaskHandler::IsTaskCompletedWithoutEvent(const std::string& taskKey) const {
  const TaskProgress* record = FindRecord(taskKey);
  if (!record) return false;
  // One entry below 4 is enough: looks 4, 4, 2 give true, and 4, 4, 4 give false.
  return std::any_of(record->subTasks.begin(), record->subTasks.end(),
                     [](const SubTaskProgress& s) { return s.decor_id < kFestiveLook; });
}

}  // namespace lumen
