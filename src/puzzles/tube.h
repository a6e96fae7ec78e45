#pragma once
// A tunnel: water and stones that enter it vanish for a while and come out at its exit.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/physics/contact_listener.h"

namespace lumen {

class Transform;

class Tube : public Behaviour, public ContactListener {
 public:
  Ref<Transform> basePlace, targetPlace;
  float time = 0.75f;

  void OnTriggerEnter2D(Collider2D* other) override;
  /// Hides the entering body for `time` seconds, then shows it at the exit.
  Routine TunnelDelay(Collider2D* collider);
};

}  // namespace lumen
