/*
 * Turns the referenced wheel about its local z axis while the flag is set.
 */
#include "puzzles/wheel_rotator.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

namespace lumen {

void WheelRotator::FixedUpdate() {
  if (!isRotationEnabled) return;
  if (GameObject* w = wheelToRotate.get()) {
    Transform* t = w->transform();
    Vector3 e = t->localEulerAngles();
    // The step has no time factor: at the default 2, a full turn takes 180 updates.
    t->SetLocalEulerAngles({e.x, e.y, e.z + speed});
  }
}

LUMEN_COMPONENT(WheelRotator) {
  t.Base<Behaviour>();
  t.Field("wheelToRotate", &WheelRotator::wheelToRotate);
  t.Field("speed", &WheelRotator::speed);
  t.Field("isRotationEnabled", &WheelRotator::isRotationEnabled);
}

}  // namespace lumen
