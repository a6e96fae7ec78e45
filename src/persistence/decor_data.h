#pragma once
// One area's decoration progress: the option chosen for every sub-task done there.
#include <string>
#include <vector>

#include "persistence/area_type.h"
#include "persistence/task_progress.h"
#include "persistence/data_base.h"

namespace lumen {

class DecorData : public DataBase {
 public:
  /// The area's progress, saved under "decor_data"; one entry per task begun, its sub-task
  /// entries in the order they were done.
  std::vector<TaskProgress> tasks;
  /// Whether the area was uncovered / swept when the record was created; later saves leave
  /// them as they are.
  bool CoverRemoved = false;
  bool BroomCleaned = false;

  /// Creation step: opens the file and reads the progress.
  void Awake() override;

  void SetAreaType(AreaType area) { areaType = area; }
  AreaType GetAreaType() const { return areaType; }

  /// Records `value` as the option of the sub-task and writes the file. A redecoration of a
  /// sub-task with no saved entry is ignored (logged).
  void SaveData(const std::string& taskKey, const std::string& subTaskKey, int value, bool redecor);
  /// The saved option of the sub-task; 0 when there is none.
  int GetDecorId(const std::string& taskKey, const std::string& subTaskKey) const;
  /// The progress entry of the task; null when the task was never begun.
  const TaskProgress* FindTask(const std::string& taskKey) const;

 private:
  TaskProgress* FindTaskMutable(const std::string& taskKey);
  AreaType areaType{};
};

}  // namespace lumen
