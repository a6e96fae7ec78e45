/*
 * Registers the abstract host type as a component based on Behaviour.
 */
#include "festival/event_ui_host.h"

#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(EventUiHost) { t.Base<Behaviour>(); }

}  // namespace lumen
