#pragma once
// The scene's lava handler: turns the player's water touching lava into solid grey rock with a
// puff of steam.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class ParticleSystem;

class LavaEvents : public Behaviour {
 public:
  bool feverMode = false;
  /// Steam puffs; the scene gives entry 0 and the rest are copies made when created.
  std::vector<Ref<ParticleSystem>> steamP;
  /// Physics material name for solid lava (kept for scene files; the solver decides).
  std::string solidLavaMaterial;

  /// Bound to the lava source's collision notice: `p1` the lava particle, `p2` what it touched.
  void OnCollideLava(GameObject* p1, GameObject* p2);

  void Awake() override;
};

}  // namespace lumen
