#pragma once
// A drop counter that swallows the water it counts.
#include "platform/core/component.h"
#include "platform/core/signal.h"
#include "puzzles/player.h"

namespace lumen {

class GameObject;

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

}  // namespace lumen
