/*
 * Registers Probe with reflection, so that scene files can set its fields by these names.
 */
#include "probe.h"

#include "platform/core/reflection.h"

namespace lumen::testing {
LUMEN_COMPONENT(Probe) {
  t.Base<Behaviour>();
  t.Field("number", &Probe::number);
  t.Field("label", &Probe::label);
  t.Field("other", &Probe::other);
  t.Field("peer", &Probe::peer);
  t.Method("Ping", &Probe::Ping);
}
}  // namespace lumen::testing
