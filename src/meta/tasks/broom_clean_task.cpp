/*
 * Raises the broom event with the area alone, then completes the sub-task; the decor id and
 * redecor flag are ignored.
 */
#include "meta/tasks/broom_clean_task.h"

#include "meta/events/event_broker.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(BroomCleanTask) { t.Base<TaskBase>(); }

void BroomCleanTask::DoTask(AreaType areaType, const Task& task, const SubTask& subTask, int, bool) {
  EventBroker::CallOnBroomClean(areaType);
  Complete(areaType, task, subTask, -1);
}

}  // namespace lumen
