/*
 * Carries out an item change at once, without asking the player: sound, camera, item event, then
 * completion.
 */
#include "meta/tasks/single_task.h"

#include "services/scene_bindings.h"
#include "meta/events/event_broker.h"
#include "platform/core/reflection.h"
#include "services/sound_manager.h"

namespace lumen {

LUMEN_COMPONENT(SingleTask) {
  t.Base<ItemTaskBase>();
}

void SingleTask::DoTask(AreaType areaType, const Task& task, const SubTask& subTask, int, bool) {
  if (SoundManager* s = Collaborator<SoundManager>(this)) s->PlayItemUpdateSound(1);
  MoveCameraToItem(areaType, subTask.key);
  EventBroker::CallOnSingleTaskCompleted(areaType, subTask.key);
  // Selection 1 is reported whatever decorId was passed in, since the player is offered no choice
  // here.
  Complete(areaType, task, subTask, 1);
}

}  // namespace lumen
