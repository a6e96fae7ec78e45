/*
 * Ties the drop subscription to the enabled state and removes water that touches the target.
 */
#include "puzzles/water_target.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

namespace lumen {

void WaterTarget::OnEnable() {
  Ref<WaterTarget> self(this);
  dropListener_ = DetectWaterDrop.AddListener(this, [self] {
    if (WaterTarget* t = self.get()) t->DropDetected();
  });
}

void WaterTarget::OnDisable() { DetectWaterDrop.RemoveListener(dropListener_); }

void WaterTarget::OnContact(GameObject* other) {
  // The base reacts first, before `RemoveDrop` is called on the touching object.
  Player::OnContact(other);
  if (IsWater(other)) RemoveDrop(other);
}

LUMEN_COMPONENT(WaterTarget) { t.Base<Player>(); }

}  // namespace lumen
