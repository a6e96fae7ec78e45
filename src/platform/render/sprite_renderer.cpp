/*
 * Draws a sprite or plain shape centred on its object, and answers pointer queries about it. Size,
 * corners, bounds and hit tests all start from drawnSize and the transform, so what is drawn and
 * what can be hit stay in step. Enabling registers the renderer with WorldDrawable, whose sorted
 * list serves both the frame and the pointer tester in this code. Draw maps local points through
 * the transform and camera, and hands sprites to DrawSpriteMesh.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/sprites.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/input/world_pointer_targets.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/sprite_mesh.h"

namespace lumen {

LUMEN_COMPONENT(SpriteRenderer) {
  t.Base<Behaviour>();
  t.Field("sprite", &SpriteRenderer::sprite);
  t.Field("shape", &SpriteRenderer::shape);
  t.Field("color", &SpriteRenderer::color);
  t.Field("drawMode", &SpriteRenderer::drawMode);
  t.Field("size", &SpriteRenderer::size);
  t.Field("sortingLayer", &SpriteRenderer::sortingLayer);
  t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
  t.Field("flipX", &SpriteRenderer::flipX);
  t.Field("flipY", &SpriteRenderer::flipY);
  t.Method("SetSprite", &SpriteRenderer::SetSprite);
}

namespace {

// Inside means the point is on the same side of all four edges. Either winding works, so mirrored
// transforms need no special case. For the unit square, (2, 0.5) gives +0.5 on the bottom edge and
// -1 on the right one, so it is outside.
bool InConvexQuad(const Vector2 q[4], Vector2 p) {
  bool pos = false, neg = false;
  for (int i = 0; i < 4; ++i) {
    Vector2 a = q[i], b = q[(i + 1) % 4];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross > 1e-7f) pos = true;
    if (cross < -1e-7f) neg = true;
  }
  return !(pos && neg);
}

// Sprite bounds stand in for colliders until the physics layer registers its own tester.
class SpriteBoundsTester final : public WorldPointerTester {
 public:
  SpriteBoundsTester() { WorldPointerTargets::Add(this); }
  void HitAll(Vector2 p, int layerMask, std::vector<WorldHit>& out) const override {
    auto sorted = SpriteRenderer::Sorted();
    for (size_t i = 0; i < sorted.size(); ++i) {
      SpriteRenderer* r = sorted[i];
      int layer = r->gameObject()->layer;
      // -1 accepts any layer, even one outside 0 to 31, which has no bit to test. Mask 5 accepts
      // layers 0 and 2.
      if (layerMask != -1 && !(layer >= 0 && layer < 32 && ((layerMask >> layer) & 1))) continue;
      if (r->color.a <= 0 || !r->ContainsWorldPoint(p)) continue;
      // The place in drawing order serves as the hit's depth: a larger value was drawn later, so
      // it lies on top.
      out.push_back(WorldHit{r->gameObject(), static_cast<double>(i), p});
    }
  }
  std::optional<Rect> Bounds(const GameObject* object) const override {
    if (!object) return std::nullopt;
    if (auto* r = object->GetComponent<SpriteRenderer>(); r && r->isActiveAndEnabled()) return r->bounds();
    return std::nullopt;
  }
  void Outlines(std::vector<std::vector<Vector2>>& out) const override {
    for (SpriteRenderer* r : SpriteRenderer::Sorted()) {
      Vector2 c[4];
      r->WorldCorners(c);
      out.push_back({c[0], c[1], c[2], c[3]});
    }
  }
};
// Constructing this object registers the tester during static initialisation; nothing else has to
// call it.
const SpriteBoundsTester gTester;
}  // namespace

int SpriteRenderer::drawLayer() const { return gameObject()->layer; }

std::vector<SpriteRenderer*> SpriteRenderer::Sorted() {
  std::vector<SpriteRenderer*> out;
  for (WorldDrawable* d : WorldDrawable::Sorted())
    if (auto* r = dynamic_cast<SpriteRenderer*>(d)) out.push_back(r);
  return out;
}

// Null has two causes, a plain shape or empty key and a key without art; Draw tells them apart.
Sprite* SpriteRenderer::GetSprite() const {
  return (shape == SpriteShape::Sprite && !sprite.empty()) ? Sprites::Get(sprite) : nullptr;
}

Vector2 SpriteRenderer::drawnSize() const {
  // Both sides must be positive: a size of (3, 0) is ignored and the natural size is used. The
  // size applies in Simple mode too, where it stretches the sprite.
  if (size.x > 0 && size.y > 0) return size;
  if (Sprite* s = GetSprite()) return s->worldSize();
  return {1, 1};
}

void SpriteRenderer::WorldCorners(Vector2 out[4]) const {
  Vector2 h = drawnSize() / 2;
  const Vector2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  for (int i = 0; i < 4; ++i) out[i] = transform()->TransformPoint(local[i]).xy();
}

// Boxes the transformed corners, so a 2×2 square turned by 45° has bounds about 2.83 wide.
Rect SpriteRenderer::bounds() const {
  Vector2 c[4];
  WorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool SpriteRenderer::ContainsWorldPoint(Vector2 p) const {
  Vector2 c[4];
  WorldCorners(c);
  if (shape == SpriteShape::Circle) {
    // Tested in local space, where the shape is an unrotated ellipse. With half sizes (2, 1), the
    // point (1, 0.5) gives 0.5 and is inside; (2, 1) gives 2 and is outside. The half sizes cannot
    // be 0, since a circle falls back to 1×1.
    Vector3 local = transform()->InverseTransformPoint(p);
    Vector2 h = drawnSize() / 2;
    float nx = local.x / h.x, ny = local.y / h.y;
    return nx * nx + ny * ny <= 1;
  }
  return InConvexQuad(c, p);
}

void SpriteRenderer::Draw(Painter& painter, const Camera& camera) const {
  const Transform* tr = transform();
  auto toScreen = [&](Vector2 local) { return camera.WorldToScreenPoint(tr->TransformPoint(local)).xy(); };
  Vector2 sz = drawnSize();
  Vector2 h = sz / 2;
  Sprite* sp = GetSprite();
  if (!sp) {
    if (shape == SpriteShape::Sprite && !sprite.empty()) return;  // missing art: logged by Sprites
    if (shape == SpriteShape::Circle) {
      // Enough segments that the edge looks round at its size on screen.
      float radiusPx = std::max(h.x, h.y) * camera.pixelsPerUnit() * std::fabs(tr->lossyScale().x);
      // One segment per pixel of radius, within limits: radius 50 gives 50 segments, 5 gives 12
      // and 200 gives 64.
      int segments = std::clamp(static_cast<int>(radiusPx), 12, 64);
      std::vector<Vector2> pts;
      for (int i = 0; i < segments; ++i) {
        float a = 2 * Mathf::PI * i / segments;
        pts.push_back(toScreen({std::cos(a) * h.x, std::sin(a) * h.y}));
      }
      painter.Fan(nullptr, pts, {}, color);
      return;
    }
    // Also reached by the Sprite shape with an empty key, which draws as a plain rectangle.
    const Vector2 p[4] = {toScreen({-h.x, -h.y}), toScreen({h.x, -h.y}), toScreen({h.x, h.y}), toScreen({-h.x, h.y})};
    const Vector2 uv[4] = {};
    painter.Quad(nullptr, p, uv, color);
    return;
  }
  SpriteMesh mesh;
  mesh.sprite = sp;
  mesh.local = Rect{-h.x, -h.y, sz.x, sz.y};
  // At 100 pixels per unit this is 0.01, so a 20-pixel border is 0.2 units wide before the
  // transform's scale.
  mesh.unitsPerPixel = 1 / sp->pixelsPerUnit;
  mesh.flipX = flipX;
  mesh.flipY = flipY;
  mesh.color = color;
  DrawSpriteMesh(painter, mesh, drawMode, toScreen);
}

}  // namespace lumen
