#include "meta/tasks/task_assigner.h"

#include <algorithm>

#include "meta/events/event_broker.h"
#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_common_popup.h"
#include "meta/world/area_manager.h"
#include "persistence/assigned_task_data.h"
#include "persistence/task_data.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/input/input.h"

namespace lumen {

LUMEN_COMPONENT(TaskAssigner) {
  t.Base<Behaviour>();
  t.Method("AssignTask", &TaskAssigner::AssignTask);
  t.Inject(&TaskAssigner::Init);
}

TaskAssigner::TaskAssigner() { instance = this; }

TaskAssigner::~TaskAssigner() {
  if (instance == this) instance = nullptr;
}

void TaskAssigner::Init(AssignedTaskData* assigned, AreaManager* areas) {
  assignedTaskData = assigned;
  areaManager = areas;
}
void TaskAssigner::SetTaskData(TaskData* data) { taskData = data; }
TaskData* TaskAssigner::GetTaskData() const { return taskData.get(); }

void TaskAssigner::Update() {
  // Development shortcut; phones have no such key.
  if (Input::GetKeyUp(KeyCode::A)) AssignTask();
}

bool TaskAssigner::HasTaskToAssign() const {
  if (taskData && !taskData->toDoTasks.empty()) return true;
  const AreaManager* areas = areaManager.get();
  return areas && areas->CanOpenNextArea();
}

void TaskAssigner::AssignTask() {
  // An area whose catalogue ends without an unlock task leads on to the next once it is done;
  // the unlocked area registers its catalogue with this assigner as it opens.
  AreaManager* areas = areaManager.get();
  if ((!taskData || taskData->toDoTasks.empty()) && areas) areas->OpenNextArea();
  if (!taskData || taskData->toDoTasks.empty()) {
    Log::Error("All tasks of area is completed! Unlock next area OR reset current area.");
    if (UIManager::instance && UIManager::instance->commonPopup)
      UIManager::instance->commonPopup->Show("Completed", "All areas completed! \nNew areas will be updated shortly..");
  } else {
    const Task* task = taskData->toDoTasks.front();
    if (assignedTaskData) assignedTaskData->AddTask(*task);
    EventBroker::CallOnTaskAssigned(*task);
    // A handler may have changed the list during the raise; retire the task that was assigned.
    auto& todo = taskData->toDoTasks;
    if (auto it = std::find(todo.begin(), todo.end(), task); it != todo.end()) todo.erase(it);
  }
  Log::Info("AssignTask --> toDoTasks.Count :: {}", taskData ? taskData->toDoTasks.size() : 0);
}

}  // namespace lumen
