/*
 * Holds a number within a range and shows it through the anchors of a fill and a handle rectangle.
 * Pointer input is turned into a fraction of the control's width, then into a value, and goes
 * through SetValue, which clamps, redraws and raises the event only on a real change.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/reflection.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

LUMEN_COMPONENT(Slider) {
  t.Base<Selectable>();
  t.Field("minValue", &Slider::minValue);
  t.Field("maxValue", &Slider::maxValue);
  t.Field("wholeNumbers", &Slider::wholeNumbers);
  t.Field("value", &Slider::value_);
  t.Field("fillRect", &Slider::fillRect);
  t.Field("handleRect", &Slider::handleRect);
  t.Field("onValueChanged", &Slider::onValueChanged);
  t.Method("SetValue", &Slider::SetValue);
}

float Slider::Clamped(float v) const {
  // The ends are sorted so that clamping also works when minValue is the larger one.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // Equal ends would divide by zero, so an empty range counts as 0.
  return maxValue == minValue ? 0 : Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamped(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float old = value_;
  SetValueWithoutNotify(v);
  if (value_ != old) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings a value written straight to the field into range and lays out the parts, without
  // raising the event.
  SetValueWithoutNotify(value_);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  if (RectTransform* f = fillRect.get()) {
    // Only the x anchors change; the vertical ones stay as authored.
    f->anchorMin = {0, f->anchorMin.y};
    f->anchorMax = {n, f->anchorMax.y};
  }
  if (RectTransform* h = handleRect.get()) {
    h->anchorMin = {n, h->anchorMin.y};
    h->anchorMax = {n, h->anchorMax.y};
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  RectTransform* rt = rectTransform();
  if (!rt || !AcceptsInput()) return;
  Rect r = rt->rect();
  if (r.width <= 0) return;
  float local = rt->InverseTransformPoint(screen).x;
  // A press a quarter of the way along a range of 10 to 50 gives 10 + 40 * 0.25 = 20. With the
  // ends reversed, the value falls towards the right.
  SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01((local - r.x) / r.width));
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  SetFromPointer(e.position);
}
void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e.position); }

}  // namespace lumen
