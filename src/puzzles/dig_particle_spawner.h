#pragma once
// Spawns the dig tool's dust puffs from a named pool and keeps the dig sound playing while any
// of them is alive.
#include <string>

#include "platform/core/component.h"
#include "platform/core/instance.h"
#include "platform/core/object.h"

namespace lumen {

class DigParticleSpawner : public Behaviour {
 public:
  static inline Instance<DigParticleSpawner> instance;

  /// Live dust effects.
  int particleCount = 0;
  std::string poolName;
  /// The dust effect the pool copies (keep it inactive).
  Ref<GameObject> particle;
  float spawnInterval = 1;

  void SpawnParticle(float x, float y);
  void ParticleEnabled();
  void ParticleDisabled();

  void Awake() override { instance = this; }
};

}  // namespace lumen
