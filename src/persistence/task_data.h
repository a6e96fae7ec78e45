#pragma once
// One area's task catalogue (read-only, generated at build time) and its to-do list.
#include <string>
#include <vector>

#include "persistence/task.h"
#include "persistence/data_base.h"
#include "platform/core/object.h"

namespace lumen {

class AssignedTaskData;
class DecorData;

class TaskData : public DataBase {
 public:
  /// The catalogue, in the order tasks are offered. Its records are shared by reference with
  /// the to-do list, the task rows and the events while the scene lives.
  std::vector<Task> allTasks;
  /// Catalogue tasks still to hand out, in catalogue order; points into `allTasks`.
  std::vector<const Task*> toDoTasks;
  /// The area's decoration record, as given to SetToDoTasks.
  Ref<DecorData> decorData;

  /// Injection point.
  void Construct(AssignedTaskData* assignedTaskData);
  /// Reads the catalogue. Reading it again empties the to-do list, whose entries pointed into
  /// the old catalogue.
  void LoadData();
  /// Appends every catalogue task that is neither assigned nor finished to the to-do list.
  /// `current`: this is the current area, which retires its finished tasks that a save cut short
  /// left assigned. Areas share task keys ("box_clean"): in another area the assigned task of
  /// that key may be the current area's, still to do.
  void SetToDoTasks(DecorData* decor, bool current = true);
  /// The catalogue task with `key`; null when there is none.
  const Task* FindTask(const std::string& key) const;

 private:
  Ref<AssignedTaskData> assignedTaskData;
};

}  // namespace lumen
