#pragma once
// Objects that count the water drops reaching them, and the two that end a level in success:
// the tree (grows to full size) and the candy machine, fed by its sea shell.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/instance.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"
#include "platform/physics/contact_listener.h"

namespace lumen {

class Animator;
class FillGauge;
class GameObject;
class SpriteRenderer;
class Transform;

/// Takes a drop out of the level: a liquid particle goes back to its pool at once, any other
/// object is destroyed.
void RemoveDrop(GameObject* drop);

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

/// A drop counter that swallows the water it counts: `DropDetected` listens to the drops while
/// enabled, and water that touches it leaves the level.
class WaterTarget : public Player {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnContact(GameObject* other) override;
  virtual void DropDetected() = 0;

 private:
  ListenerId dropListener_ = 0;
};

/// A plant that grows with every drop and wins the level at full size.
class Tree : public WaterTarget {
 public:
  std::vector<Ref<SpriteRenderer>> treeSprites;
  Vector2 initialScale{0, 0};
  int totalDropletsToDetect = 40;
  float targetScale = 1;
  float dropLetNumber = 0;

  void Awake() override;
  void SetGameOverUI() override;

  void DropDetected() override;
  void GrowTree(float size);
};

/// The candy machine's water intake: every drop it swallows travels into the machine as a
/// picture and steps the machine's belt when it arrives.
class SeaShell : public WaterTarget {
 public:
  Ref<FillGauge> loader;
  float percentileToAchieve = 1;
  int totalDropletsToDetect = 40;
  Ref<GameObject> waterDropInMachine;
  Ref<Transform> waterDropBasePosition, waterDropTargetPosition;
  float dropWaterSpeed = 0.5f;
  float dropLetNumber = 0;
  bool isFilled = false;

  void DropDetected() override;
  void Fill(float number, float progress);
  void GrowTree(float value);
};

/// The machine of a candy level: its belt rises with the shell's progress; at the top the candy
/// is delivered and the level is won.
class CandyMachine : public Behaviour {
 public:
  static inline Instance<CandyMachine> instance;

  Ref<Transform> centerBelt, centerConveyorBeltBasePosition, centerConveyorBeltTargetPosition;
  float speed = 0.5f;
  Ref<Transform> candy, targetCandyPosition;
  float moveSpeed = 1.5f;
  std::vector<Ref<Animator>> controllers;
  Ref<GameObject> particleSystem;
  Ref<Transform> particleSytemSpawnPosition;
  int64_t candyMachineScore = 100;
  bool candyMoveCompleted = false;

  void Awake() override;
  void OnDestroy() override;

  void MoveBelt(float progress);
  void MoveCandy();

 private:
  void Complete();
};

}  // namespace lumen
