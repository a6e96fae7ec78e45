#pragma once
// A value between minValue and maxValue picked by pressing or dragging along the control; the
// fill rectangle grows from the left and the handle follows the value.
#include "platform/ui/selectable.h"
#include "platform/core/widget_event.h"

namespace lumen {

class Slider : public Selectable, public DragHandler {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect, handleRect;
  WidgetEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;

  void OnEnable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  float value_ = 0;

 private:
  float Clamped(float v) const;
  void UpdateVisuals();
  void SetFromPointer(Vector2 screen);
};

}  // namespace lumen
