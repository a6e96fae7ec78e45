/*
 * Passes each accepted Water contact, collision or trigger, to the spray's counter and then
 * removes the drop. While the spray is firing, contacts are ignored and the drops stay in play.
 */
#include "puzzles/water_spray_top.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/physics/collider2d.h"
#include "puzzles/player.h"
#include "puzzles/spray.h"
#include "puzzles/water_target.h"

namespace lumen {

void WaterSprayTop::OnTriggerEnter2D(Collider2D* other) { OnContact(other ? other->gameObject() : nullptr); }

void WaterSprayTop::OnContact(GameObject* other) {
  Spray* s = spray.get();
  if (!s || !other || !other->CompareTag("Water") || s->isSpraying) return;
  s->AbsorbWater();
  RemoveDrop(other);
}

LUMEN_COMPONENT(WaterSprayTop) {
  t.Base<Behaviour>();
  t.Field("spray", &WaterSprayTop::spray);
}

}  // namespace lumen
