/*
 * Ties the dig sound to the dust puffs that are alive. A DigParticle reports to the spawner
 * instance when it is enabled and disabled; the spawner asks for the sound at each report in and
 * stops it when the count falls back to zero.
 */
#include "puzzles/dig_particle.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"
#include "platform/pool/object_pool.h"
#include "services/sound_manager.h"

namespace lumen {

void DigParticleSpawner::SpawnParticle(float x, float y) {
  Pools::Take(poolName, {x, y, 0}, transform()->eulerAngles().z);
}

void DigParticleSpawner::ParticleEnabled() {
  ++particleCount;
  if (SoundManager::instance) SoundManager::instance->PlayDigSound();
}

void DigParticleSpawner::ParticleDisabled() {
  --particleCount;
  // With two puffs alive, the first to end leaves 1 and the sound goes on; the second leaves 0 and
  // stops it.
  if (particleCount <= 0 && SoundManager::instance) SoundManager::instance->StopDigSound();
}

void DigParticle::OnEnable() {
  if (DigParticleSpawner* s = DigParticleSpawner::instance) {
    counted_ = true;
    s->ParticleEnabled();
  }
}

void DigParticle::OnDisable() {
  if (!counted_) return;
  // Cleared even when the spawner is gone, so the next activation starts uncounted.
  counted_ = false;
  if (DigParticleSpawner* s = DigParticleSpawner::instance) s->ParticleDisabled();
}

LUMEN_COMPONENT(DigParticleSpawner) {
  t.Base<Behaviour>();
  t.Field("particleCount", &DigParticleSpawner::particleCount);
  t.Field("poolName", &DigParticleSpawner::poolName);
  t.Field("particle", &DigParticleSpawner::particle);
  t.Field("spawnInterval", &DigParticleSpawner::spawnInterval);
}

LUMEN_COMPONENT(DigParticle) { t.Base<Behaviour>(); }

}  // namespace lumen
