/*
 * Hears each DoTask raise while subscribed, passes on those of its own kind to the derived DoTask,
 * and gives executors a shared way to look up items and report completion.
 */
#include "meta/tasks/task_base.h"

#include "meta/events/event_broker.h"
#include "meta/world/area_view.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/save/save_journal.h"

namespace lumen {

LUMEN_COMPONENT(TaskBase) {
  t.Base<Behaviour>();
  t.Field("taskType", &TaskBase::taskType);
}

TaskBase::~TaskBase() = default;

// Assigning over an earlier handle ends that subscription, so the handler is not left registered
// twice.
void TaskBase::OnEnable() { doTask_ = EventBroker::DoTask.Subscribe(this, &TaskBase::DoTaskHandler); }

void TaskBase::OnDisable() { doTask_.Reset(); }

void TaskBase::DoTaskHandler(AreaType areaType, const Task& task, const SubTask& subTask, int decorId, bool redecor) {
  if (task.type != taskType) return;
  DoTask(areaType, task, subTask, decorId, redecor);
}

GameObject* TaskBase::FindItem(AreaType areaType, const std::string& key) {
  GameObject* area = GameObject::Find(AreaTypeName(areaType));
  AreaView* view = area ? area->GetComponent<AreaView>() : nullptr;
  // The search starts at the unlocked root; a missing area object, view or root yields null, so
  // callers must check the result.
  GameObject* root = view ? view->unlocked.get() : nullptr;
  return root ? root->FindChild(key) : nullptr;
}

void TaskBase::Complete(AreaType areaType, const Task& task, const SubTask& subTask, int selectionId) {
  // Declared first so that it spans both raises, whose handlers run synchronously; completion is
  // announced before the saved event.
  SaveTransaction save;
  EventBroker::CallOnSubTaskCompleted(areaType, task, subTask, selectionId);
  EventBroker::CallOnTaskDataSaved(areaType, task.key, subTask.key, selectionId, false);
}

}  // namespace lumen
