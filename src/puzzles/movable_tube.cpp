#include "puzzles/movable_tube.h"

#include "platform/core/reflection.h"
#include "puzzles/moving_water_absorber.h"

namespace lumen {

void MovableTube::Start() { PingPong(target.get(), end.get(), timeToMove); }

LUMEN_COMPONENT(MovableTube) {
  t.Base<Tube>();
  t.Field("target", &MovableTube::target);
  t.Field("begin", &MovableTube::begin);
  t.Field("end", &MovableTube::end);
  t.Field("timeToMove", &MovableTube::timeToMove);
}

}  // namespace lumen
