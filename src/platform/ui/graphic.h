#pragma once
// Base of everything a canvas draws. Colours multiply with the tint a selectable sets and the
// canvas groups' alpha. A graphic is hit by a point inside its rectangle when `raycastTarget`.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lumen {

class Canvas;
class Painter;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  /// Nearest canvas at or above this object.
  Canvas* canvas() const;
  /// Multiplier set by selectables for their visual states.
  Color tint = Color::white();
  /// The colour to draw: colour × tint, alpha × `groupAlpha`.
  Color DrawColor(float groupAlpha) const;

  /// Draws in screen pixels; `groupAlpha` is the canvas groups' alpha.
  virtual void Draw(Painter& painter, float groupAlpha) = 0;
  /// Whether screen point `p` hits this graphic (inside its rectangle by default).
  virtual bool HitTest(Vector2 p) const;
  /// Maps a point of the rectangle's local space to screen pixels.
  Vector2 LocalToScreen(Vector2 local) const;
};

}  // namespace lumen
