#pragma once
// A dust puff of the dig tool: reports its activation and deactivation to the spawner, so the
// dig sound plays while any puff is alive.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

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
