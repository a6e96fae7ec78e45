/*
 * Plays the cover sound if a sound manager is found, raises the area-wide cover event, then
 * reports the sub-task complete.
 */
#include "meta/tasks/cover_remove_task.h"

#include "services/scene_bindings.h"
#include "meta/events/event_broker.h"
#include "platform/core/reflection.h"
#include "services/sound_manager.h"

namespace lumen {

LUMEN_COMPONENT(CoverRemoveTask) { t.Base<TaskBase>(); }

void CoverRemoveTask::DoTask(AreaType areaType, const Task& task, const SubTask& subTask, int, bool) {
  if (SoundManager* s = Collaborator<SoundManager>(this)) s->PlayCoverRemoveSound(1);
  EventBroker::CallOnDustCoverRemove(areaType);
  // No option is chosen here, so -1 goes out as the selection id.
  Complete(areaType, task, subTask, -1);
}

}  // namespace lumen
