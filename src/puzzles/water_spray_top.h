#pragma once
// The water gun's intake: drops that fall into it are stored in the gun.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/contact_listener.h"
#include "puzzles/spray.h"

namespace lumen {

class GameObject;

/// The spray's intake.
class WaterSprayTop : public Behaviour, public ContactListener {
 public:
  Ref<Spray> spray;

  void OnCollisionEnter2D(const Collision2D& c) override { OnContact(c.gameObject); }
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnContact(GameObject* other);
};

}  // namespace lumen
