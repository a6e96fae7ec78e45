#pragma once
#include "platform/physics/collider2d.h"

namespace lumen {

/// A rectangle of `size` world units centred on the offset.
class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};

 protected:
  void BuildShapes(const ShapeFrame& frame) override;
};

}  // namespace lumen
