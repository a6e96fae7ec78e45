#pragma once
// Acid cancels out water drop for drop and eats the monster plant; the eraser surface takes
// liquid particles out of play.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/contact_listener.h"
#include "puzzles/player.h"

namespace lumen {

class SpriteRenderer;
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

/// A plant that acid kills: it reddens with every acid drop and dies at the total. Water does
/// nothing to it.
class MonsterPlant : public Player {
 public:
  Ref<SpriteRenderer> sprite;
  int totalDropletsToDetect = 40;
  float targetScale = 1;
  float dropLetNumber = 0;

  void DropDetected();

  void OnContact(GameObject* other) override;
};

class DeleteParticles : public Behaviour, public ContactListener {
 public:
  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace lumen
