#include "puzzles/dig_particle.h"

#include "platform/core/reflection.h"
#include "puzzles/dig_particle_spawner.h"

namespace lumen {

void DigParticle::OnEnable() {
  if (DigParticleSpawner* s = DigParticleSpawner::instance) {
    counted_ = true;
    s->ParticleEnabled();
  }
}

void DigParticle::OnDisable() {
  if (!counted_) return;
  counted_ = false;
  if (DigParticleSpawner* s = DigParticleSpawner::instance) s->ParticleDisabled();
}

LUMEN_COMPONENT(DigParticle) { t.Base<Behaviour>(); }

}  // namespace lumen
