#pragma once
// A screen-space canvas: the root of a widget tree drawn over the world. A root canvas (no
// canvas above it) fills the screen; with a reference resolution its units are reference pixels
// scaled to the screen (matchWidthOrHeight 0: by width, 1: by height, between: blended in
// log space). Disabling a canvas hides its subtree and takes it out of hit testing. Canvases
// draw in increasing sortingOrder; the highest is on top.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lumen {

class RectTransform;

class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;
  Vector2 referenceResolution{0, 0};
  float matchWidthOrHeight = 0;

  /// Screen pixels per canvas unit.
  float scaleFactor() const;
  bool isRootCanvas() const;
  RectTransform* rectTransform() const;

  /// Enabled root canvases on active objects, in drawing order.
  static std::vector<Canvas*> RootCanvases();
  /// Lays out every canvas now (widget rectangles follow anchors, lists arrange their rows).
  static void ForceUpdateCanvases();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  uint64_t enableOrder() const { return order_; }

 private:
  uint64_t order_ = 0;
};

}  // namespace lumen
