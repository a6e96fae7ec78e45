/*
 * Registers the interface base type for reflection, deriving from Behaviour.
 */
#include "meta/world/meta_world_ui.h"

#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(MetaWorldUi) { t.Base<Behaviour>(); }

}  // namespace lumen
