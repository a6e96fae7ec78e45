/*
 * Maps a 0..1 value and a handle size onto the handle's anchors, and pointer positions back onto
 * the value. Every setter clamps first and then refreshes the handle, and only SetValue raises the
 * change event. Pressing and dragging share SetFromPointer, so a press on the track moves the
 * handle at once.
 */
#include "platform/ui/scrollbar.h"

#include "platform/core/reflection.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

LUMEN_COMPONENT(Scrollbar) {
  t.Base<Selectable>();
  t.Field("direction", &Scrollbar::direction);
  t.Field("handleRect", &Scrollbar::handleRect);
  t.Field("value", &Scrollbar::value_);
  t.Field("size", &Scrollbar::size_);
  t.Field("onValueChanged", &Scrollbar::onValueChanged);
  t.Method("SetValue", &Scrollbar::SetValue);
}

void Scrollbar::SetValueWithoutNotify(float v) {
  value_ = Mathf::Clamp01(v);
  UpdateVisuals();
}
void Scrollbar::SetValue(float v) {
  float old = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping, so pushing past an end that is already reached raises nothing.
  if (value_ != old) onValueChanged.Invoke(value_);
}
void Scrollbar::SetSize(float s) {
  size_ = Mathf::Clamp01(s);
  UpdateVisuals();
}
void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  // Clamps a value written straight to the field and places the handle, without telling listeners.
  SetValueWithoutNotify(value_);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect.get();
  if (!h) return;
  bool reverse = direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
  // The handle travels only the part of the track it doesn't cover. Size 0.2 and value 0.5 start
  // it at 0.8 * 0.5 = 0.4 and end it at 0.6.
  float start = (1 - size_) * (reverse ? 1 - value_ : value_);
  int axis = (direction == ScrollbarDirection::BottomToTop || direction == ScrollbarDirection::TopToBottom) ? 1 : 0;
  Vector2 mn = h->anchorMin, mx = h->anchorMax;
  (axis ? mn.y : mn.x) = start;
  (axis ? mx.y : mx.x) = start + size_;
  (axis ? mn.x : mn.y) = 0;
  (axis ? mx.x : mx.y) = 1;
  h->anchorMin = mn;
  h->anchorMax = mx;
}

void Scrollbar::SetFromPointer(Vector2 screen) {
  RectTransform* rt = rectTransform();
  // A handle filling the track has no room to move, and the division by 1 - size_ below would be
  // by zero.
  if (!rt || !AcceptsInput() || size_ >= 1) return;
  Rect r = rt->rect();
  Vector3 local = rt->InverseTransformPoint(screen);
  bool vertical = direction == ScrollbarDirection::BottomToTop || direction == ScrollbarDirection::TopToBottom;
  float len = vertical ? r.height : r.width;
  if (len <= 0) return;
  // Subtracting the rectangle's origin makes this 0 at the left or bottom edge whatever the pivot.
  // At 0.3 with size 0.2 the value becomes (0.3 - 0.1) / 0.8 = 0.25; results outside 0..1 are
  // clamped by SetValue.
  float along = vertical ? (local.y - r.y) / len : (local.x - r.x) / len;
  // The handle's centre follows the pointer.
  float v = (along - size_ / 2) / (1 - size_);
  bool reverse = direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
  SetValue(reverse ? 1 - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  SetFromPointer(e.position);
}
void Scrollbar::OnDrag(PointerEventData& e) { SetFromPointer(e.position); }

}  // namespace lumen
