/*
 * Scrolls a content rectangle vertically by changing its anchored y position. Drags and the late
 * update both go through SetScroll, which clamps to the current range, and the position itself
 * lives in the content, not here.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

LUMEN_COMPONENT(ScrollRect) {
  t.Base<Behaviour>();
  t.Field("content", &ScrollRect::content);
}

float ScrollRect::ScaleFactor() const {
  const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  const float s = canvas ? canvas->scaleFactor() : 1.f;
  // OnDrag divides by this, so a zero or negative factor is replaced by 1.
  return s > 0 ? s : 1.f;
}

float ScrollRect::ScrollRange() const {
  const auto* view = dynamic_cast<const RectTransform*>(transform());
  const RectTransform* c = content.get();
  if (!view || !c) return 0;
  // Content 500 high in a view of 300 can move 200; shorter content gives 0.
  return std::max(0.f, c->size().y - view->size().y);
}

float ScrollRect::scroll() const { return content ? content->anchoredPosition().y : 0.f; }

void ScrollRect::SetScroll(float y) {
  RectTransform* c = content.get();
  if (!c) return;
  c->SetAnchoredPosition({c->anchoredPosition().x, std::clamp(y, 0.f, ScrollRange())});
}

void ScrollRect::OnBeginDrag(PointerEventData&) { dragging_ = true; }
// Screen pixels are turned into canvas units so the list follows the finger at any screen size.
void ScrollRect::OnDrag(PointerEventData& e) { SetScroll(scroll() + e.delta.y / ScaleFactor()); }
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  // If the range shrinks to 100 while the scroll is 150, SetScroll pulls it back to 100.
  if (content && (scroll() < 0 || scroll() > ScrollRange())) SetScroll(scroll());
}

}  // namespace lumen
