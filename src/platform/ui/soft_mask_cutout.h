#pragma once
// A dimming overlay over its own rectangle with a soft-edged hole around one target rectangle
// (a tutorial pointing at a widget). Presses inside the hole pass through to what is below;
// presses on the dimmed part are stopped.
#include <optional>

#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

class SoftMaskCutout : public Graphic {
 public:
  SoftMaskCutout() { color = Color{0, 0, 0, 0.6f}; }
  /// The rectangle left undimmed; none: everything is dimmed.
  Ref<RectTransform> target;
  /// Extra room around the target and the width of the soft edge, canvas units.
  float padding = 8;
  float feather = 16;

  void PointAt(RectTransform* rect) { target = rect; }
  /// The hole in screen pixels, if there is a target.
  std::optional<Rect> hole() const;
  void Draw(Painter& painter, float groupAlpha) override;
  bool HitTest(Vector2 p) const override;
};

}  // namespace lumen
