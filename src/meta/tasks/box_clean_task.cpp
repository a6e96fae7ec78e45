/*
 * Raises the box event with the sub-task's key, then completes the sub-task; the decor id and
 * redecor flag are ignored.
 */
#include "meta/tasks/box_clean_task.h"

#include "meta/events/event_broker.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(BoxCleanTask) { t.Base<TaskBase>(); }

void BoxCleanTask::DoTask(AreaType areaType, const Task& task, const SubTask& subTask, int, bool) {
  EventBroker::CallOnBoxClean(areaType, subTask.key);
  Complete(areaType, task, subTask, -1);
}

}  // namespace lumen
