#pragma once
// Acid: cancels out water drop for drop.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/contact_listener.h"

namespace lumen {

class Transform;

class Acid : public Behaviour, public ContactListener {
 public:
  /// Always this object's own transform (set when it is created).
  Ref<Transform> particleContainer;

  void Delete(GameObject* drop, GameObject* another);
  /// Liquid collision handler: an acid drop touching a water particle removes both.
  void DeleteOnCollide(GameObject* drop, GameObject* other);

  void Awake() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const Collision2D& c) override;
};

}  // namespace lumen
