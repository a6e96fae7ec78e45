/*
 * Draws a sprite, or a plain coloured rectangle when no sprite is named, inside the widget's
 * rectangle. Filled images turn fillAmount into a polygon through FillPolygon and go to the
 * painter as a fan; the other types are drawn as a quad or a sprite mesh. Shapes are worked out in
 * local space from DrawRect and mapped to the screen last.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/assets/sprites.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/render/painter.h"
#include "platform/render/sprite_mesh.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

LUMEN_COMPONENT(Image) {
  t.Base<Graphic>();
  t.Field("sprite", &Image::sprite);
  t.Field("imageType", &Image::type);  // "type" names the component in scene files
  t.Field("fillMethod", &Image::fillMethod);
  t.Field("fillOrigin", &Image::fillOrigin);
  t.Field("fillClockwise", &Image::fillClockwise);
  t.Field("preserveAspect", &Image::preserveAspect);
  t.Field("fillAmount", &Image::fillAmount_);
  t.Method("SetSprite", &Image::SetSprite);
  t.Method("SetFillAmount", &Image::SetFillAmount);
}

Sprite* Image::GetSprite() const { return sprite.empty() ? nullptr : Sprites::Get(sprite); }

void Image::SetNativeSize() {
  Sprite* s = GetSprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  rt->SetSizeWithCurrentAnchors(0, s->size.x);
  rt->SetSizeWithCurrentAnchors(1, s->size.y);
}

Rect Image::DrawRect() const {
  Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
  Sprite* s = GetSprite();
  if (!preserveAspect || !s || s->size.x <= 0 || s->size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float aspect = s->size.x / s->size.y;
  Vector2 c = r.center();
  // The rectangle is too wide for the sprite, so the width shrinks around the centre: a square
  // sprite in 200 by 100 gets 100 by 100, with 50 free on each side.
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return Rect{c.x - w / 2, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return Rect{r.x, c.y - h / 2, r.width, h};
}

std::vector<Vector2> Image::FillPolygon() const {
  Rect r = DrawRect();
  float f = Mathf::Clamp01(fillAmount_);
  if (f <= 0 || r.width <= 0 || r.height <= 0) return {};
  if (fillMethod == FillMethod::Horizontal) {
    float w = r.width * f;
    // Origin 1 fills from the far edge, other values from the near one: width 200 at 0.25 covers
    // the last 50 units for origin 1.
    float x0 = fillOrigin == 1 ? r.xMax() - w : r.x;
    return {{x0, r.y}, {x0 + w, r.y}, {x0 + w, r.yMax()}, {x0, r.yMax()}};
  }
  if (fillMethod == FillMethod::Vertical) {
    float h = r.height * f;
    float y0 = fillOrigin == 1 ? r.yMax() - h : r.y;
    return {{r.x, y0}, {r.xMax(), y0}, {r.xMax(), y0 + h}, {r.x, y0 + h}};
  }
  // Radial: a fan from the centre sweeping from the origin side; rays meet the rectangle's edge.
  Vector2 c = r.center();
  const float startAngles[4] = {-90, 0, 90, 180};  // bottom, right, top, left, degrees
  float start = startAngles[std::clamp(fillOrigin, 0, 3)] * Mathf::Deg2Rad;
  // Angles grow counter-clockwise, so a clockwise sweep is negative. Origin 2 at 0.25 clockwise
  // runs from 90 down to 0 degrees, the upper right quarter.
  float sweep = f * 2 * Mathf::PI * (fillClockwise ? -1.0f : 1.0f);
  auto edge = [&](float a) {
    float dx = std::cos(a), dy = std::sin(a);
    float tx = std::fabs(dx) > 1e-6f ? (r.width / 2) / std::fabs(dx) : 1e9f;
    float ty = std::fabs(dy) > 1e-6f ? (r.height / 2) / std::fabs(dy) : 1e9f;
    // The nearer side is the one the ray meets first. In a 200 by 100 rectangle at 45 degrees, tx
    // is about 141 and ty about 71, so the point lies on the top edge. A ray parallel to a side
    // gets a huge distance instead of a division by zero.
    float t = std::min(tx, ty);
    return Vector2{c.x + dx * t, c.y + dy * t};
  };
  std::vector<Vector2> pts{c};
  // Steps scale with the sweep: 0.25 gives 16 steps and 17 edge points after the centre. Tiny
  // fills still get two.
  int steps = std::max(2, static_cast<int>(std::ceil(f * 64)));
  for (int i = 0; i <= steps; ++i) pts.push_back(edge(start + sweep * i / steps));
  return pts;
}

void Image::Draw(Painter& painter, float groupAlpha) {
  Color c = DrawColor(groupAlpha);
  if (c.a <= 0) return;
  auto toScreen = [this](Vector2 p) { return LocalToScreen(p); };
  Sprite* sp = GetSprite();
  // A named sprite that fails to load draws nothing, while an empty name goes on to draw plain
  // colour.
  if (!sp && !sprite.empty()) return;  // missing art is logged once by Sprites
  if (type != ImageType::Filled) {
    Rect r = DrawRect();
    if (!sp) {
      const Vector2 p[4] = {toScreen({r.x, r.y}), toScreen({r.xMax(), r.y}), toScreen({r.xMax(), r.yMax()}),
                            toScreen({r.x, r.yMax()})};
      const Vector2 uv[4] = {};
      painter.Quad(nullptr, p, uv, c);
      return;
    }
    SpriteMesh mesh;
    mesh.sprite = sp;
    mesh.local = r;
    mesh.color = c;
    SpriteDrawMode mode = type == ImageType::Sliced ? SpriteDrawMode::Sliced
                          : type == ImageType::Tiled ? SpriteDrawMode::Tiled
                                                     : SpriteDrawMode::Simple;
    DrawSpriteMesh(painter, mesh, mode, toScreen);
    return;
  }
  std::vector<Vector2> poly = FillPolygon();
  if (poly.empty()) return;
  Rect r = DrawRect();
  std::vector<Vector2> screen, uv;
  for (Vector2 p : poly) {
    screen.push_back(toScreen(p));
    // Coordinates are relative to the full rectangle, not the filled part, so a half fill shows
    // half the sprite instead of squeezing it. FillPolygon returned empty for a zero width or
    // height, so neither divisor is 0.
    if (sp) uv.push_back(SpriteUv(*sp, {(p.x - r.x) / r.width, (p.y - r.y) / r.height}));
  }
  painter.Fan(sp ? sp->atlas->Texture(sp->page, painter.renderer()) : nullptr, screen, uv, c);
}

}  // namespace lumen
