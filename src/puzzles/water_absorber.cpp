/*
 * Collision and trigger contacts both end in OnContact, which branches on the other object's tag.
 * Water raises one shared fill level on every gauge in the list and uses up the drop; a stone
 * destroys this object, leaving an effect behind if one is set.
 */
#include "puzzles/water_absorber.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/physics/collider2d.h"
#include "puzzles/fill_gauge.h"
#include "puzzles/player.h"
#include "services/scene_bindings.h"
#include "services/sound_manager.h"

namespace lumen {

void WaterAbsorber::OnTriggerEnter2D(Collider2D* other) { OnContact(other ? other->gameObject() : nullptr); }

void WaterAbsorber::OnContact(GameObject* other) {
  if (!other) return;
  if (other->CompareTag("Water")) {
    dropsDetected += 1;
    // The 5th drop of a capacity of 20 fills to 0.25. A capacity of zero or less counts as full at
    // the first drop, which avoids the division.
    const float fill = totalCapacity > 0 ? dropsDetected / static_cast<float>(totalCapacity) : 1.0f;
    for (auto& g : fillImageList)
      if (FillGauge* gauge = g.get()) gauge->FillTo(fill, 1);
    RemoveDrop(other);
    return;
  }
  // The flag keeps a second stone contact from playing the sound and spawning the effect again.
  if (other->CompareTag("Stone") && !isDestroyed) {
    isDestroyed = true;
    if (GameObject* fx = destroyParticle.get()) {
      if (auto* sound = Collaborator<SoundManager>(this)) sound->PlayHoneycombSound(1);
      Vector3 at = particlePosition ? particlePosition->position() : transform()->position();
      // The effect outlives the honeycomb: it goes to the level's root.
      if (GameObject* copy = Instantiate(fx, at, nullptr)) copy->SetActive(true);
    }
    Destroy(gameObject());
  }
}

LUMEN_COMPONENT(WaterAbsorber) {
  t.Base<Behaviour>();
  t.Field("fillImageList", &WaterAbsorber::fillImageList);
  t.Field("totalCapacity", &WaterAbsorber::totalCapacity);
  t.Field("destroyParticle", &WaterAbsorber::destroyParticle);
  t.Field("particlePosition", &WaterAbsorber::particlePosition);
  t.Field("dropsDetected", &WaterAbsorber::dropsDetected);
  t.Field("isDestroyed", &WaterAbsorber::isDestroyed);
}

}  // namespace lumen
