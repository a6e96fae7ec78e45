/*
 * Completes an unlock-area sub-task: sound, unlock event and completion come first, and the area
 * itself is opened later by a timer.
 */
#include "meta/tasks/unlock_area_task.h"

#include "services/scene_bindings.h"
#include "meta/events/event_broker.h"
#include "meta/world/area_manager.h"
#include "platform/core/reflection.h"
#include "platform/core/timer.h"
#include "services/sound_manager.h"

namespace lumen {

LUMEN_COMPONENT(UnlockAreaTask) {
  t.Base<TaskBase>();
  t.Inject(&UnlockAreaTask::Construct);
}

void UnlockAreaTask::Construct(AreaManager* manager) { areaManager = manager; }

void UnlockAreaTask::DoTask(AreaType areaType, const Task& task, const SubTask& subTask, int, bool) {
  if (SoundManager* s = Collaborator<SoundManager>(this)) s->PlayAreaUnlockSound(1);
  EventBroker::CallOnUnlockArea(areaType);
  Complete(areaType, task, subTask, -1);
  Timer::Schedule(this, kUnlockDelay, [this, areaType] {
    // The manager is looked up when the timer fires, so one that has gone by then is skipped.
    if (AreaManager* m = areaManager.get()) m->UnlockArea(areaType);
  });
}

}  // namespace lumen
