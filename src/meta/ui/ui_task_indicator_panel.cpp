/*
 * Registers a component that adds no fields or methods to Behaviour.
 */
#include "meta/ui/ui_task_indicator_panel.h"

#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(UITaskIndicatorPanel) { t.Base<Behaviour>(); }

}  // namespace lumen
