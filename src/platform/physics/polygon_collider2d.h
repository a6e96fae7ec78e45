#pragma once
#include <vector>

#include "platform/physics/collider2d.h"

namespace lumen {

/// A convex polygon of 3 to 8 local points (Box2D's limit); a concave outline is rejected with
/// an error, as Box2D would silently take its hull.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points;

 protected:
  void BuildShapes(const ShapeFrame& frame) override;
};

}  // namespace lumen
