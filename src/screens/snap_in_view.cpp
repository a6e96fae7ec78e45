#include "screens/snap_in_view.h"

#include "platform/core/reflection.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

// Slides in without a tween of its own: the content stays where it was placed until shown.
void SnapInView::ShowAnimated(AnimationDirection sourceDirection) { PlaceForSlideIn(sourceDirection); }

void SnapInView::HideAnimated(AnimationDirection getAwayDirection) {
  SetDisplay(true);
  RectTransform* canvas = UICanvas();
  Transform* content = ViewContent();
  if (!canvas || !content) return;
  const float w = canvas->rect().width;
  const Vector3 p = content->position();
  Ref<SnapInView> self(this);
  Tweens::Move(content, {getAwayDirection == AnimationDirection::right ? p.x - w : p.x + w, p.y, 0}, kSlideTime)
      .OnComplete([self] {
        if (auto* v = self.get()) v->Hide();
      });
  ViewWillDisappear();
}

LUMEN_COMPONENT(SnapInView) {
  t.Base<UIView>();
}

}  // namespace lumen
