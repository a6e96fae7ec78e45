/*
 * Registers a task row whose behaviour comes entirely from UITaskItemBase.
 */
#include "meta/ui/ui_normal_task_item.h"

#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(UINormalTaskItem) { t.Base<UITaskItemBase>(); }

}  // namespace lumen
