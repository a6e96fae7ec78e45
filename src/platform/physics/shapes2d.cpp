// The simple collider shapes: box, circle, convex polygon, edge chain.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/load_check.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/shape_limits.h"

namespace lumen {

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

namespace {
using namespace ShapeLimits;

// Absolute values, because the checks compare sizes: a mirrored object with scale -2 measures the
// same as one with scale 2.
Vector2 ScaleOf(const Component& c) {
  const Vector3 s = c.transform()->lossyScale();
  return {std::fabs(s.x), std::fabs(s.y)};
}

// Returns the first complaint, or an empty string when the points pass. Offset and scale are not
// applied.
std::string CheckPoints(const std::string& field, const std::vector<Vector2>& points) {
  for (const Vector2& p : points)
    for (std::string e : {Coordinate(field, p.x), Coordinate(field, p.y)})
      if (!e.empty()) return e;
  return {};
}

// The cast relies on the name this check is registered under. The scaled test drops the sign, so a
// width of -3 at scale 2 counts as 6.
std::string CheckBox(const Component& c) {
  const auto& box = static_cast<const BoxCollider2D&>(c);
  const Vector2 s = ScaleOf(c);
  for (std::string e : {Coordinate("BoxCollider2D.size", box.size.x), Coordinate("BoxCollider2D.size", box.size.y),
                        Extent("BoxCollider2D.size", std::fabs(box.size.x) * s.x),
                        Extent("BoxCollider2D.size", std::fabs(box.size.y) * s.y)})
    if (!e.empty()) return e;
  return {};
}

std::string CheckCircle(const Component& c) {
  const auto& circle = static_cast<const CircleCollider2D&>(c);
  const Vector2 s = ScaleOf(c);
  if (std::string e = Coordinate("CircleCollider2D.radius", circle.radius); !e.empty()) return e;
  if (circle.radius < 0) return "CircleCollider2D.radius: " + Show(circle.radius) + " is below 0";
  // The extent is the diameter on the larger axis: radius 0.5 at scale (2, 3) gives 2 * 0.5 * 3 =
  // 3.
  return Extent("CircleCollider2D.radius", 2 * circle.radius * std::max(s.x, s.y));
}

// Convex, 3 to 8 points, and no side or width so small that Box2D would weld it away.
std::string CheckPolygon(const Component& c) {
  const auto& poly = static_cast<const PolygonCollider2D&>(c);
  const auto& pts = poly.points;
  const size_t n = pts.size();
  if (n < 3 || n > b2_maxPolygonVertices)
    return "PolygonCollider2D.points: needs 3 to " + std::to_string(b2_maxPolygonVertices) + " points, has " +
           std::to_string(n) + "; split the outline into convex parts";
  if (std::string e = CheckPoints("PolygonCollider2D.points", pts); !e.empty()) return e;
  const Vector2 s = ScaleOf(c);
  // area2 sums the shoelace terms, twice the signed area: the unit square gives 0 + 1 + 1 + 0 = 2.
  // sign holds the turn direction seen so far, so either winding passes.
  double area2 = 0;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vector2 a{pts[i].x * s.x, pts[i].y * s.y}, b{pts[(i + 1) % n].x * s.x, pts[(i + 1) % n].y * s.y},
        d{pts[(i + 2) % n].x * s.x, pts[(i + 2) % n].y * s.y};
    if (std::hypot(b.x - a.x, b.y - a.y) < kMinExtent)
      return "PolygonCollider2D.points: points " + std::to_string(i) + " and " + std::to_string((i + 1) % n) +
             " lie closer than 0.001 units once scaled";
    area2 += double(a.x) * b.y - double(b.x) * a.y;
    // Positive for a left turn at b, negative for a right one, 0 when the three points lie on one
    // line. With (0,0), (4,0), (1,1), (0,4) the first two turns give 4 and -8, so the outline is
    // refused.
    const double cross = double(b.x - a.x) * (d.y - b.y) - double(b.y - a.y) * (d.x - b.x);
    const int sg = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    if (sg != 0 && sign != 0 && sg != sign) return "PolygonCollider2D.points: the outline is concave; split it into convex parts";
    if (sg != 0) sign = sg;
  }
  // Points on one line give only zero turns and pass the loop; their zero area is caught here.
  if (std::fabs(area2) / 2 < double(kMinExtent) * kMinExtent)
    return "PolygonCollider2D.points: the outline encloses no area once scaled";
  return {};
}

// Only coordinates are tested: BuildShapes copes with too few points and with edges too short to
// use.
std::string CheckEdge(const Component& c) {
  return CheckPoints("EdgeCollider2D.points", static_cast<const EdgeCollider2D&>(c).points);
}

// The comma expression registers the checks during static initialization; the constant exists to
// run it.
const bool kShapesChecked = (RegisterLoadCheck("BoxCollider2D", CheckBox), RegisterLoadCheck("CircleCollider2D", CheckCircle),
                             RegisterLoadCheck("PolygonCollider2D", CheckPolygon), RegisterLoadCheck("EdgeCollider2D", CheckEdge),
                             true);
}  // namespace

// Maps each corner on its own. Set builds a convex hull, so a negative size, which swaps corners,
// still gives a valid winding.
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
  shape.m_radius = f.ScaleLength(radius);
  AddFixture(shape);
}

void PolygonCollider2D::BuildShapes(const ShapeFrame& f) {
  const size_t n = points.size();
  // Repeats the load check's test, and keeps n within the fixed array v below.
  if (n < 3 || n > b2_maxPolygonVertices) {
    Log::Error("{}: PolygonCollider2D needs 3 to {} points, has {}; split the outline into convex parts",
               gameObject()->Path(), b2_maxPolygonVertices, n);
    return;
  }
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    // Unscaled points suffice: scaling multiplies every cross product by the same x * y factor, so
    // signs that agree still agree.
    Vector2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
    float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    if (s != 0 && sign != 0 && s != sign) {
      Log::Error("{}: PolygonCollider2D outline is concave; split it into convex parts", gameObject()->Path());
      return;
    }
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
  // Also keeps n - 1 below from wrapping around when there are no points.
  if (n < 2) return;
  // Four points give 4 edges when looped, the last from point 3 to point 0, else 3. Two points
  // never loop, as that would lay the same edge twice.
  const size_t edges = loop && n > 2 ? n : n - 1;
  for (size_t i = 0; i < edges; ++i) {
    b2Vec2 a = f.Map(offset + points[i]), b = f.Map(offset + points[(i + 1) % n]);
    // Tested after mapping, so scale counts; repeated points are skipped here too.
    if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) continue;
    b2EdgeShape shape;
    shape.SetTwoSided(a, b);
    AddFixture(shape);
  }
}

}  // namespace lumen
