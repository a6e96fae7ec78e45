#pragma once
#include "platform/physics/collider2d.h"

namespace lumen {

/// A disc of `radius` world units (scaled by the larger of the object's x and y scale).
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

 protected:
  void BuildShapes(const ShapeFrame& frame) override;
};

}  // namespace lumen
