#pragma once
// An absorber that travels back and forth, and the ping-pong every moving piece uses.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class Transform;

/// Moves `target` to `end` and back forever (ping-pong, linear).
class MovingWaterAbsorber : public Behaviour {
 public:
  Ref<Transform> target, begin, end;
  float timeToMove = 1;

  void Start() override;
};

/// The ping-pong both moving pieces use.
void PingPong(Transform* moving, Transform* end, float timeToMove);

}  // namespace lumen
