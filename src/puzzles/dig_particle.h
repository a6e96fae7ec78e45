#pragma once
// Dust puffs of the dig tool, taken from a named pool. The dig sound plays while any puff is
// alive: each puff reports its activation and deactivation to the spawner.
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

/// On each pooled dust effect.
class DigParticle : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Only a puff that was counted in is counted out (a spawner made after it never saw it).
  bool counted_ = false;
};

}  // namespace lumen
