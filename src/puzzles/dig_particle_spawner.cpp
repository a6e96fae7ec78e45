/*
 * Takes dust puffs from the named pool and runs the dig sound by their number. SpawnParticle does
 * not touch the count; ParticleEnabled and ParticleDisabled do, so they must be called in pairs or
 * the sound outlasts the dust.
 */
#include "puzzles/dig_particle_spawner.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"
#include "platform/pool/object_pool.h"
#include "services/scene_bindings.h"
#include "services/sound_manager.h"

namespace lumen {

void DigParticleSpawner::SpawnParticle(float x, float y) {
  // The puff is placed at z = 0 and given the spawner's own z angle.
  Pools::Take(poolName, {x, y, 0}, transform()->eulerAngles().z);
}

void DigParticleSpawner::ParticleEnabled() {
  ++particleCount;
  if (auto* sound = Collaborator<SoundManager>(this)) sound->PlayDigSound();
}

void DigParticleSpawner::ParticleDisabled() {
  --particleCount;
  if (particleCount > 0) return;
  if (auto* sound = Collaborator<SoundManager>(this)) sound->StopDigSound();
}

LUMEN_COMPONENT(DigParticleSpawner) {
  t.Base<Behaviour>();
  t.Field("particleCount", &DigParticleSpawner::particleCount);
  t.Field("poolName", &DigParticleSpawner::poolName);
  t.Field("particle", &DigParticleSpawner::particle);
  t.Field("spawnInterval", &DigParticleSpawner::spawnInterval);
}

}  // namespace lumen
