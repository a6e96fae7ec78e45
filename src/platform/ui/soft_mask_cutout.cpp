/*
 * Dims a rectangle except for a padded hole around a target, with a soft edge between them. hole()
 * works out the opening from the target's current world bounds on each call, and both drawing and
 * hit testing use it, so the visible opening and the one that lets presses through agree and
 * follow a moving target.
 */
#include "platform/ui/soft_mask_cutout.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/render/painter.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

LUMEN_COMPONENT(SoftMaskCutout) {
  t.Base<Graphic>();
  t.Field("target", &SoftMaskCutout::target);
  t.Field("padding", &SoftMaskCutout::padding);
  t.Field("feather", &SoftMaskCutout::feather);
}

std::optional<Rect> SoftMaskCutout::hole() const {
  RectTransform* t = target.get();
  // A target that is unset or inactive gives no hole, so the whole overlay is dimmed and takes
  // hits.
  if (!t || !t->gameObject()->activeInHierarchy()) return std::nullopt;
  // Padding is in canvas units and worldRect is already scaled, so padding is scaled too: 8 units
  // at scale 2 add 16 on each side.
  float s = std::fabs(transform()->lossyScale().x);
  Rect r = t->worldRect();
  float pad = padding * s;
  return Rect{r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad};
}

bool SoftMaskCutout::HitTest(Vector2 p) const {
  if (!Graphic::HitTest(p)) return false;
  auto h = hole();
  return !(h && h->Contains(p));
}

void SoftMaskCutout::Draw(Painter& painter, float groupAlpha) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Color c = DrawColor(groupAlpha);
  if (c.a <= 0) return;
  Rect outer = rt->worldRect();
  auto h = hole();
  if (!h) {
    painter.FillRect(outer, c);
    return;
  }
  // Nine cells around the hole: the four bands outside the feathered ring are solid, the ring
  // fades from dim to clear towards the hole.
  float f = feather * std::fabs(transform()->lossyScale().x);
  Rect in = *h;
  Rect ring{in.x - f, in.y - f, in.width + 2 * f, in.height + 2 * f};
  // Grid lines of the nine cells. An overlay from 0 to 800 with a ring from 100 to 300 gives
  // columns 0 to 100, 100 to 300 and 300 to 800.
  float xs[4] = {outer.x, ring.x, ring.xMax(), outer.xMax()};
  float ys[4] = {outer.y, ring.y, ring.yMax(), outer.yMax()};
  // Keeps the solid cells within the overlay when the ring reaches past its edge; cells squeezed
  // to nothing are skipped below.
  for (int i = 1; i < 3; ++i) xs[i] = Mathf::Clamp(xs[i], outer.x, outer.xMax());
  for (int i = 1; i < 3; ++i) ys[i] = Mathf::Clamp(ys[i], outer.y, outer.yMax());
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 3; ++ix) {
      // The middle cell holds the ring and the hole, and the ring is drawn separately.
      if (ix == 1 && iy == 1) continue;
      if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
      painter.FillRect(Rect{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]}, c);
    }
  // The feathered ring: four trapezoids fading inwards.
  Color clear{c.r, c.g, c.b, 0};
  const Vector2 uv[4] = {};
  // Takes the two outer corners first and then the two inner ones, matching the colour order of
  // dim, dim, clear, clear.
  auto band = [&](Vector2 o0, Vector2 o1, Vector2 i1, Vector2 i0) {
    const Vector2 p[4] = {o0, o1, i1, i0};
    const Color cs[4] = {c, c, clear, clear};
    painter.Quad(nullptr, p, uv, cs);
  };
  Vector2 ob{ring.x, ring.y}, obr{ring.xMax(), ring.y}, otr{ring.xMax(), ring.yMax()}, otl{ring.x, ring.yMax()};
  Vector2 ib{in.x, in.y}, ibr{in.xMax(), in.y}, itr{in.xMax(), in.yMax()}, itl{in.x, in.yMax()};
  band(ob, obr, ibr, ib);
  band(obr, otr, itr, ibr);
  band(otr, otl, itl, itr);
  band(otl, ob, ib, itl);
}

}  // namespace lumen
