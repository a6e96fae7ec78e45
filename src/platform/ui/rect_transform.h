#pragma once
// A widget's rectangle: anchors (fractions of the parent rectangle), pivot (fraction of its own),
// anchored position (pivot offset from the anchor point, pixels) and size delta (size beyond the
// anchors' span). Canvas units are pixels of the canvas's reference resolution; the root canvas
// scales them to the screen. Local position stays the truth between layouts, so code that moves
// a widget through its Transform keeps working; the next layout refits it to a resized parent.
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace lumen {

class RectTransform : public Transform {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  /// The rectangle in local units, relative to the pivot (x = -pivot.x × width).
  Rect rect() const;
  Vector2 size() const { return {rect().width, rect().height}; }
  /// Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  /// World corners: bottom-left, top-left, top-right, bottom-right (screen pixels for screen
  /// canvases).
  void GetWorldCorners(Vector3 out[4]) const;
  /// Axis-aligned bounds of the world corners.
  Rect worldRect() const;
  /// True when world point `p` lies inside the rectangle (rotation and scale respected).
  bool ContainsWorldPoint(Vector2 p) const;
  /// The parent's rectangle (zero-sized at the parent's origin when it is no rectangle).
  Rect parentRect() const;

  /// Refits the local position to the parent's current rectangle; the layout pass calls it
  /// top-down.
  void ApplyLayout();
  /// Stored anchored position, for the reflection fields.
  Vector2 storedAnchoredPosition_{};

 private:
  Vector2 AnchorReference(Rect parent) const;
  Vector3 laidOut_{};
  Rect lastParent_{};
  bool hasLayout_ = false;
};

}  // namespace lumen
