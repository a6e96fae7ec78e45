/*
 * Registers StateOnlyFlow as a component whose reflected base is GameFlow.
 */
#include "state_only_flow.h"

#include "platform/core/reflection.h"

namespace lumen::testing {

LUMEN_COMPONENT(StateOnlyFlow) {
  t.Base<GameFlow>();
}

}  // namespace lumen::testing
