#pragma once
// The tasks handed to the player and not yet finished, for the whole house.
#include <string>
#include <vector>

#include "persistence/task.h"
#include "persistence/data_base.h"

namespace lumen {

class AssignedTaskData : public DataBase {
 public:
  /// Copies of the catalogue's tasks, in the order they were assigned; after a restart they are
  /// read back as separate records, so look the catalogue's record up by key.
  std::vector<Task> assignedTasks;

  /// Creation step: opens the file and reads the list.
  void Awake() override;
  void LoadData();
  void SaveData();
  /// Appends a copy of `task` and saves.
  void AddTask(const Task& task);
  /// Removes the first entry with `key` and saves; nothing happens (no write) when there is none.
  void RemoveTask(const std::string& key);
  bool ContainsTask(const std::string& key) const;
};

}  // namespace lumen
