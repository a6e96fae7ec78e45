/*
 * Counts the acid drops that touch the plant, fades its sprite towards red and destroys it once
 * the count reaches the total. A contact first runs the shared Player rule; only objects tagged
 * Acid are then used up and counted.
 */
#include "puzzles/monster_plant.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/liquid/liquid_particle.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tweens.h"
#include "puzzles/acid.h"

namespace lumen {

void MonsterPlant::OnContact(GameObject* other) {
  Player::OnContact(other);
  if (!other || !other->CompareTag("Acid")) return;
  if (auto* p = other->GetComponent<LiquidParticle>()) {
    p->lifetime = 0;
    p->isActive = false;
  }
  DropDetected();
}

void MonsterPlant::DropDetected() {
  dropLetNumber += 1;
  // With the defaults, drop 20 gives 20 / 40 * 1 = 0.5 and drop 40 gives 1, which meets
  // targetScale and destroys the plant.
  const float value = dropLetNumber / static_cast<float>(totalDropletsToDetect) * targetScale;
  if (SpriteRenderer* s = sprite.get()) {
    // The previous drop's fade stops first, so two tweens do not write the color at once; the new
    // fade starts from the current tint.
    Tweens::Kill(s);
    Ref<SpriteRenderer> ref(s);
    Tweens::To<Color>(
        s, [ref] { return ref ? ref->color : Color::white(); },
        [ref](Color c) {
          if (SpriteRenderer* r = ref.get()) r->color = c;
        },
        Color{1, 0, 0, 1}, 0.5f);
  }
  Log::Info("{}", value);
  if (value >= targetScale) Destroy(gameObject());
}

LUMEN_COMPONENT(MonsterPlant) {
  t.Base<Player>();
  t.Field("sprite", &MonsterPlant::sprite);
  t.Field("totalDropletsToDetect", &MonsterPlant::totalDropletsToDetect);
  t.Field("targetScale", &MonsterPlant::targetScale);
  t.Field("dropLetNumber", &MonsterPlant::dropLetNumber);
  t.Method("DropDetected", &MonsterPlant::DropDetected);
}

}  // namespace lumen
