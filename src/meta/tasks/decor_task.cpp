#include "meta/tasks/decor_task.h"

#include "meta/world/meta_world_ui.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(DecorTask) {
  t.Base<ItemTaskBase>();
}

void DecorTask::DoTask(AreaType areaType, const Task& task, const SubTask& subTask, int decorId, bool redecor) {
  MoveCameraToItem(areaType, subTask.key);
  // The saved option is highlighted first, option 1 for a sub-task without one.
  const int selectionId = decorId != 0 ? decorId : 1;
  if (MetaWorldUi* ui = MetaWorldUi::instance) ui->ShowDecorOptionPanel(areaType, task, subTask, decorId, selectionId, redecor);
}

}  // namespace lumen
