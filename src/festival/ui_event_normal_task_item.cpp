/*
 * Registers the row type, which adds nothing to its base.
 */
#include "festival/ui_event_normal_task_item.h"

#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(UIEventNormalTaskItem) { t.Base<UIEventTaskItemBase>(); }

}  // namespace lumen
