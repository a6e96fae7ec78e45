/*
 * Sends each sprite piece to the target with the same index while fading it out, then destroys the
 * whole object.
 */
#include "puzzles/absorber_particle.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "puzzles/fill_gauge.h"

namespace lumen {

void AbsorberParticle::Start() {
  for (size_t i = 0; i < parts.size(); ++i) {
    SpriteRenderer* r = parts[i].get();
    if (!r) continue;
    // Pieces past the end of `target` stay put and just fade.
    if (i < target.size())
      if (Transform* to = target[i].get()) Tweens::Move(r->transform(), to->position(), speed).SetEase(Ease::Linear);
    FadeSprite(r, 0, speed).SetDelay(0.2f);
  }
  // With speed 0.75 the delayed fades end at 0.95 s, exactly when the object goes.
  Destroy(gameObject(), speed + 0.2f);
}

LUMEN_COMPONENT(AbsorberParticle) {
  t.Base<Behaviour>();
  t.Field("parts", &AbsorberParticle::parts);
  t.Field("target", &AbsorberParticle::target);
  t.Field("speed", &AbsorberParticle::speed);
}

}  // namespace lumen
