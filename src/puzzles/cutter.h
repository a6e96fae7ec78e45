#pragma once
// A box cutter placed in a level: the first body to hit it knocks it loose; a picture of it
// flies into the next free cutter slot of the level's HUD and the cutter is counted.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/contact_listener.h"

namespace lumen {

class Cutter : public Behaviour, public ContactListener {
 public:
  bool isCollided = false;

  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnTriggerEnter2D(Collider2D* other) override;
  /// The cutter's place on the gameplay screen's canvas.
  Vector3 GetPosition() const;

 private:
  void PickUp();
};

}  // namespace lumen
