/*
 * Supplies what drawable widgets share: the final colour, a default hit test and the mapping from
 * local space to the screen.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

LUMEN_COMPONENT(Graphic) {
  t.Base<Behaviour>();
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Color Graphic::DrawColor(float groupAlpha) const {
  // Alphas multiply: 0.8 with a tint of 0.5 and a group alpha of 0.5 gives 0.2.
  return Color{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
}

bool Graphic::HitTest(Vector2 p) const {
  RectTransform* rt = rectTransform();
  // Without a rectangle transform nothing is hit. raycastTarget is not consulted here, so callers
  // must test it themselves.
  return rt && rt->ContainsWorldPoint(p);
}

Vector2 Graphic::LocalToScreen(Vector2 local) const { return transform()->TransformPoint(local).xy(); }

}  // namespace lumen
