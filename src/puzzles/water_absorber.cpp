#include "puzzles/water_absorber.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "puzzles/fill_gauge.h"
#include "puzzles/player.h"
#include "services/sound_manager.h"

namespace lumen {

void WaterAbsorber::OnTriggerEnter2D(Collider2D* other) { OnContact(other ? other->gameObject() : nullptr); }

void WaterAbsorber::OnContact(GameObject* other) {
  if (!other) return;
  if (other->CompareTag("Water")) {
    dropsDetected += 1;
    const float fill = totalCapacity > 0 ? dropsDetected / static_cast<float>(totalCapacity) : 1.0f;
    for (auto& g : fillImageList)
      if (FillGauge* gauge = g.get()) gauge->FillTo(fill, 1);
    RemoveDrop(other);
    return;
  }
  if (other->CompareTag("Stone") && !isDestroyed) {
    isDestroyed = true;
    if (GameObject* fx = destroyParticle.get()) {
      if (SoundManager::instance) SoundManager::instance->PlayHoneycombSound(1);
      Vector3 at = particlePosition ? particlePosition->position() : transform()->position();
      // The effect outlives the honeycomb: it goes to the level's root.
      if (GameObject* copy = Instantiate(fx, at, nullptr)) copy->SetActive(true);
    }
    Destroy(gameObject());
  }
}

void AbsorberParticle::Start() {
  for (size_t i = 0; i < parts.size(); ++i) {
    SpriteRenderer* r = parts[i].get();
    if (!r) continue;
    if (i < target.size())
      if (Transform* to = target[i].get()) Tweens::Move(r->transform(), to->position(), speed).SetEase(Ease::Linear);
    FadeSprite(r, 0, speed).SetDelay(0.2f);
  }
  Destroy(gameObject(), speed + 0.2f);
}

void PingPong(Transform* moving, Transform* end, float timeToMove) {
  if (!moving || !end) return;
  Tweens::Move(moving, end->position(), timeToMove).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void MovingWaterAbsorber::Start() { PingPong(target.get(), end.get(), timeToMove); }

LUMEN_COMPONENT(WaterAbsorber) {
  t.Base<Behaviour>();
  t.Field("fillImageList", &WaterAbsorber::fillImageList);
  t.Field("totalCapacity", &WaterAbsorber::totalCapacity);
  t.Field("destroyParticle", &WaterAbsorber::destroyParticle);
  t.Field("particlePosition", &WaterAbsorber::particlePosition);
  t.Field("dropsDetected", &WaterAbsorber::dropsDetected);
  t.Field("isDestroyed", &WaterAbsorber::isDestroyed);
}

LUMEN_COMPONENT(AbsorberParticle) {
  t.Base<Behaviour>();
  t.Field("parts", &AbsorberParticle::parts);
  t.Field("target", &AbsorberParticle::target);
  t.Field("speed", &AbsorberParticle::speed);
}

LUMEN_COMPONENT(MovingWaterAbsorber) {
  t.Base<Behaviour>();
  t.Field("target", &MovingWaterAbsorber::target);
  t.Field("begin", &MovingWaterAbsorber::begin);
  t.Field("end", &MovingWaterAbsorber::end);
  t.Field("timeToMove", &MovingWaterAbsorber::timeToMove);
}

}  // namespace lumen
