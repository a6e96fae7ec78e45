#pragma once
// The machine of a candy level: its belt rises with the shell's progress; at the top the candy
// is delivered and the level is won.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/instance.h"
#include "platform/core/object.h"
#include "platform/physics/contact_listener.h"

namespace lumen {

class Animator;
class GameObject;
class Transform;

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
