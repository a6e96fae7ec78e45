#include "puzzles/player.h"
#include "puzzles/water_target.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/liquid/liquid_particle.h"
#include "platform/liquid/liquid_system.h"
#include "platform/physics/collider2d.h"

namespace lumen {

void RemoveDrop(GameObject* drop) {
  if (!drop) return;
  if (auto* p = drop->GetComponent<LiquidParticle>()) {
    LiquidSystem::For(drop->scene()).Recycle(p);
    return;
  }
  Destroy(drop);
}

bool IsWater(const GameObject* other) { return other && other->CompareTag("Water"); }

void Player::OnTriggerEnter2D(Collider2D* other) { OnContact(other ? other->gameObject() : nullptr); }

void Player::OnContact(GameObject* other) {
  if (IsWater(other)) DetectWaterDrop.Invoke();
}

LUMEN_COMPONENT(Player) { t.Base<Behaviour>(); }

}  // namespace lumen
