/*
 * Registers FestivalLink as a Behaviour; derived classes supply the calls.
 */
#include "meta/world/festival_link.h"

#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(FestivalLink) { t.Base<Behaviour>(); }

}  // namespace lumen
