/*
 * Registers a component that adds no fields or methods to Behaviour.
 */
#include "platform/ui/rect_mask.h"

#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(RectMask) { t.Base<Behaviour>(); }

}  // namespace lumen
