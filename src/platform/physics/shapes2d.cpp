// The simple collider shapes: box, circle, convex polygon, edge chain.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/polygon_collider2d.h"

namespace lumen {

// The name strings here are separate from the C++ members, so renaming a member leaves its
// registered name as it was.
LUMEN_COMPONENT(BoxCollider2D) {
  t.Base<Collider2D>();
  t.Field("size", &BoxCollider2D::size);
}
LUMEN_COMPONENT(CircleCollider2D) {
  t.Base<Collider2D>();
  t.Field("radius", &CircleCollider2D::radius);
}
LUMEN_COMPONENT(PolygonCollider2D) {
  t.Base<Collider2D>();
  t.Field("points", &PolygonCollider2D::points);
}
LUMEN_COMPONENT(EdgeCollider2D) {
  t.Base<Collider2D>();
  t.Field("points", &EdgeCollider2D::points);
  t.Field("loop", &EdgeCollider2D::loop);
}

// Each corner goes through the frame on its own, so the frame's mapping reaches all four. With
// size {2, 1} and no offset the corners are (-1, -0.5), (1, -0.5), (1, 0.5) and (-1, 0.5).
void BoxCollider2D::BuildShapes(const ShapeFrame& f) {
  const float hx = size.x / 2, hy = size.y / 2;
  b2Vec2 v[4] = {f.Map(offset + Vector2{-hx, -hy}), f.Map(offset + Vector2{hx, -hy}), f.Map(offset + Vector2{hx, hy}),
                 f.Map(offset + Vector2{-hx, hy})};
  b2PolygonShape shape;
  shape.Set(v, 4);
  AddFixture(shape);
}

void CircleCollider2D::BuildShapes(const ShapeFrame& f) {
  b2CircleShape shape;
  shape.m_p = f.Map(offset);
  // A radius is a length without a place, so it is scaled, while the centre above is mapped as a
  // point.
  shape.m_radius = f.ScaleLength(radius);
  AddFixture(shape);
}

void PolygonCollider2D::BuildShapes(const ShapeFrame& f) {
  const size_t n = points.size();
  // This bound also protects the fixed array v below, which has room for b2_maxPolygonVertices
  // points.
  if (n < 3 || n > b2_maxPolygonVertices) {
    Log::Error("{}: PolygonCollider2D needs 3 to {} points, has {}; split the outline into convex parts",
               gameObject()->Path(), b2_maxPolygonVertices, n);
    return;
  }
  // The cross product of two neighbouring edges tells which way the outline turns at b. Turns in
  // both directions mean a notch, which Box2D's convex hull would silently fill in. For (0,0),
  // (4,0), (1,1), (0,4) the first turn gives 4 and the second -8, so the outline is refused.
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    Vector2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
    float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    if (s != 0 && sign != 0 && s != sign) {
      Log::Error("{}: PolygonCollider2D outline is concave; split it into convex parts", gameObject()->Path());
      return;
    }
    // A zero cross product, from a point on a straight side, leaves the direction undecided.
    // Either winding is accepted.
    if (s != 0) sign = s;
  }
  b2Vec2 v[b2_maxPolygonVertices];
  for (size_t i = 0; i < n; ++i) v[i] = f.Map(offset + points[i]);
  b2PolygonShape shape;
  shape.Set(v, static_cast<int>(n));
  AddFixture(shape);
}

void EdgeCollider2D::BuildShapes(const ShapeFrame& f) {
  // Separate two-sided edges: Box2D chains collide on one side only.
  SetMultiShape();
  const size_t n = points.size();
  // Returning here also keeps n - 1 below from wrapping round for an empty list.
  if (n < 2) return;
  // Four points give 3 edges, or 4 with loop, the last running from point 3 back to point 0. Two
  // points are never closed, since that would lay a second edge over the first.
  const size_t edges = loop && n > 2 ? n : n - 1;
  for (size_t i = 0; i < edges; ++i) {
    b2Vec2 a = f.Map(offset + points[i]), b = f.Map(offset + points[(i + 1) % n]);
    // The length is tested after mapping, because scaling can shrink an edge to almost nothing.
    // Only that edge is skipped; the next one still starts at its own point.
    if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) continue;
    b2EdgeShape shape;
    shape.SetTwoSided(a, b);
    AddFixture(shape);
  }
}

}  // namespace lumen
