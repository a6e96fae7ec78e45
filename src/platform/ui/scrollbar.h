#pragma once
// A scroll position 0..1 with a handle that covers `size` of the track. Dragging moves it.
#include "platform/core/named_enum.h"
#include "platform/ui/selectable.h"
#include "platform/core/widget_event.h"

namespace lumen {

enum class ScrollbarDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
LUMEN_ENUM_NAMES(ScrollbarDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Scrollbar : public Selectable, public DragHandler {
 public:
  ScrollbarDirection direction = ScrollbarDirection::BottomToTop;
  Ref<RectTransform> handleRect;
  WidgetEvent<float> onValueChanged;

  float value() const { return value_; }
  /// Clamped to 0..1; listeners hear of a change.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float size() const { return size_; }
  void SetSize(float s);

  void OnEnable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  float value_ = 0, size_ = 0.2f;

 private:
  void UpdateVisuals();
  void SetFromPointer(Vector2 screen);
};

}  // namespace lumen
