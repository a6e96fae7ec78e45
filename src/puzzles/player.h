#pragma once
// The base of every object that counts the water drops reaching it, and how a counted drop
// leaves the level.
#include "platform/core/component.h"
#include "platform/core/signal.h"
#include "platform/physics/contact_listener.h"

namespace lumen {

class GameObject;

/// Takes a drop out of the level: a liquid particle goes back to its pool at once, any other
/// object is destroyed.
void RemoveDrop(GameObject* drop);
/// Water counts; acid (or anything else) is neither counted nor removed.
bool IsWater(const GameObject* other);

/// Base of every object that counts water drops: raises `DetectWaterDrop` once per drop that
/// touches it. Subclasses run this rule first, then their own.
class Player : public Behaviour, public ContactListener {
 public:
  Signal<> DetectWaterDrop;

  void OnCollisionEnter2D(const Collision2D& c) override { OnContact(c.gameObject); }
  void OnTriggerEnter2D(Collider2D* other) override;
  /// The collision handler: every body that starts touching this one.
  virtual void OnContact(GameObject* other);
  virtual void SetGameOverUI() {}
};

}  // namespace lumen
