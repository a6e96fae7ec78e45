#pragma once
// The honeycomb's break effect: sprite pieces that fly apart and fade.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class SpriteRenderer;
class Transform;

/// Sprite pieces that fly apart and fade, then the effect removes itself.
class AbsorberParticle : public Behaviour {
 public:
  std::vector<Ref<SpriteRenderer>> parts;
  std::vector<Ref<Transform>> target;
  float speed = 0.75f;

  void Start() override;
};

}  // namespace lumen
