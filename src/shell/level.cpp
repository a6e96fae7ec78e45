/*
 * Registers Level for reflection and exposes its levelType field.
 */
#include "shell/level.h"

#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(Level) {
  t.Base<Behaviour>();
  t.Field("levelType", &Level::levelType);
}

}  // namespace lumen
