/*
 * Sends a piece to an end point and back without end; the free function is shared so that other
 * moving pieces travel the same way.
 */
#include "puzzles/moving_water_absorber.h"

#include "platform/core/reflection.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

namespace lumen {

void PingPong(Transform* moving, Transform* end, float timeToMove) {
  if (!moving || !end) return;
  // The end position is read once, here, so moving `end` later does not change the path. With
  // timeToMove 1 a round trip takes 2 seconds.
  Tweens::Move(moving, end->position(), timeToMove).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void MovingWaterAbsorber::Start() { PingPong(target.get(), end.get(), timeToMove); }

LUMEN_COMPONENT(MovingWaterAbsorber) {
  t.Base<Behaviour>();
  t.Field("target", &MovingWaterAbsorber::target);
  t.Field("begin", &MovingWaterAbsorber::begin);
  t.Field("end", &MovingWaterAbsorber::end);
  t.Field("timeToMove", &MovingWaterAbsorber::timeToMove);
}

}  // namespace lumen
