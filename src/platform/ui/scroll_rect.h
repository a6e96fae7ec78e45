#pragma once
// A vertical list view: dragging inside it moves `content` up and down, within the room the
// content is taller than the view. The content is anchored to the view's top.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/input/pointer_event_data.h"

namespace lumen {

class RectTransform;

class ScrollRect : public Behaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  Ref<RectTransform> content;

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  /// Keeps the content inside its range when rows come and go.
  void LateUpdate() override;

  /// How far the content can move up, canvas units (0 when it fits).
  float ScrollRange() const;
  /// Moves the content to `y` (0 = top), kept inside the range.
  void SetScroll(float y);
  float scroll() const;
  bool dragging() const { return dragging_; }

 private:
  float ScaleFactor() const;
  bool dragging_ = false;
};

}  // namespace lumen
