/*
 * Keeps the assigned task list in memory and rewrites it whole to the save file after each
 * addition or successful removal. Awake must open the file before reading the list from it.
 */
#include "persistence/assigned_task_data.h"

#include <algorithm>

#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(AssignedTaskData) { t.Base<DataBase>(); }

void AssignedTaskData::Awake() {
  LoadFile();
  LoadData();
}

void AssignedTaskData::LoadData() {
  assignedTasks = DataBase::LoadData<std::vector<Task>>(dataKeys.Assigned_TaskData);
}

void AssignedTaskData::SaveData() { DataBase::SaveData(dataKeys.Assigned_TaskData, assignedTasks); }

// Does not check for duplicates: after adding one key twice, a single RemoveTask leaves
// ContainsTask true.
void AssignedTaskData::AddTask(const Task& task) {
  assignedTasks.push_back(task);
  SaveData();
}

void AssignedTaskData::RemoveTask(const std::string& key) {
  auto it = std::find_if(assignedTasks.begin(), assignedTasks.end(), [&](const Task& t) { return t.key == key; });
  if (it == assignedTasks.end()) return;
  assignedTasks.erase(it);
  SaveData();
}

bool AssignedTaskData::ContainsTask(const std::string& key) const {
  return std::any_of(assignedTasks.begin(), assignedTasks.end(), [&](const Task& t) { return t.key == key; });
}

}  // namespace lumen
