#pragma once
#include <vector>

#include "platform/physics/collider2d.h"

namespace lumen {

/// A chain of edges through local points, two-sided; `loop` closes it.
class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points;
  bool loop = false;

 protected:
  void BuildShapes(const ShapeFrame& frame) override;
};

}  // namespace lumen
