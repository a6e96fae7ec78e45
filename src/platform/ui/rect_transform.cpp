/*
 * Turns anchors, pivot and size delta into a rectangle and a local position. The rectangle is
 * computed on demand from the parent's, while the position is written by ApplyLayout or
 * SetAnchoredPosition, which also remember what they wrote and the parent rectangle they used.
 * Comparing the current local position with that memory shows whether other code has moved the
 * widget since.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(RectTransform) {
  t.Base<Transform>();
  t.Field("anchorMin", &RectTransform::anchorMin);
  t.Field("anchorMax", &RectTransform::anchorMax);
  t.Field("pivot", &RectTransform::pivot);
  t.Field("sizeDelta", &RectTransform::sizeDelta);
  t.Field("anchoredPosition", &RectTransform::storedAnchoredPosition_);
}

Rect RectTransform::parentRect() const {
  if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return Rect{};
}

// The point in the parent that anchored position is measured from: with parent x -200 and width
// 400, anchors 0.25 to 0.75 and pivot 0, x is -200 + 400 * 0.25 = -100.
Vector2 RectTransform::AnchorReference(Rect pr) const {
  return {pr.x + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
          pr.y + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
}

Rect RectTransform::rect() const {
  Rect pr = parentRect();
  float w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  float h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return Rect{-pivot.x * w, -pivot.y * h, w, h};
}

Vector2 RectTransform::anchoredPosition() const {
  Vector3 lp = localPosition();
  // Before the first layout a zero local position counts as not yet moved, so the stored value is
  // returned.
  if (!hasLayout_) return lp == Vector3{} ? storedAnchoredPosition_ : lp.xy() - AnchorReference(parentRect());
  if (lp == laidOut_) return storedAnchoredPosition_;
  return lp.xy() - AnchorReference(lastParent_);
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  storedAnchoredPosition_ = p;
  lastParent_ = parentRect();
  Vector2 ref = AnchorReference(lastParent_);
  laidOut_ = Vector3{ref.x + p.x, ref.y + p.y, localPosition().z};
  SetLocalPosition(laidOut_);
  hasLayout_ = true;
}

void RectTransform::ApplyLayout() {
  Vector3 lp = localPosition();
  if (!hasLayout_) {
    // First layout: the stored anchored position (from a scene file or code) is the truth,
    // unless code already moved the transform itself.
    if (!(lp == Vector3{}) ) storedAnchoredPosition_ = lp.xy() - AnchorReference(parentRect());
  } else if (!(lp == laidOut_)) {
    // The move was made against the old parent rectangle, so it is converted with that one, before
    // lastParent_ is replaced below. Using the new rectangle would add the parent's resize to the
    // offset.
    storedAnchoredPosition_ = lp.xy() - AnchorReference(lastParent_);
  }
  lastParent_ = parentRect();
  Vector2 ref = AnchorReference(lastParent_);
  laidOut_ = Vector3{ref.x + storedAnchoredPosition_.x, ref.y + storedAnchoredPosition_.y, lp.z};
  SetLocalPosition(laidOut_);
  hasLayout_ = true;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float s) {
  Rect pr = parentRect();
  // Inverts rect(): a parent width of 400, anchors 0 to 1 and a wanted size of 300 give a delta of
  // -100.
  if (axis == 0) sizeDelta.x = s - pr.width * (anchorMax.x - anchorMin.x);
  else sizeDelta.y = s - pr.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  out[0] = TransformPoint({r.x, r.y, 0});
  out[1] = TransformPoint({r.x, r.yMax(), 0});
  out[2] = TransformPoint({r.xMax(), r.yMax(), 0});
  out[3] = TransformPoint({r.xMax(), r.y, 0});
}

Rect RectTransform::worldRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsWorldPoint(Vector2 p) const {
  Vector3 local = InverseTransformPoint(p);
  return rect().Contains(local.xy());
}

}  // namespace lumen
