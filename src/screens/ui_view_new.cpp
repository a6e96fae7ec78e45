/*
 * Replaces both slides of the base screen. On the way in the content waits one canvas width aside
 * until `Show` puts it in place; on the way out a world-space tween moves it and hides the screen
 * on completion.
 */
#include "screens/ui_view_new.h"

#include "platform/core/reflection.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

void UiViewNew::ShowAnimated(AnimationDirection sourceDirection) {
  SetDisplay(true);
  RectTransform* canvas = UICanvas();
  Transform* content = ViewContent();
  if (!canvas || !content) return;
  const float w = canvas->rect().width;
  const Vector3 c = canvas->localPosition();
  content->SetLocalPosition({sourceDirection == AnimationDirection::right ? w : -w, c.y, c.z});
  ViewWillAppear();
  StartCoroutine(ShowAfter(kSlideTime));
}

void UiViewNew::HideAnimated(AnimationDirection getAwayDirection) {
  SetDisplay(true);
  RectTransform* canvas = UICanvas();
  Transform* content = ViewContent();
  if (!canvas || !content) return;
  const float w = canvas->rect().width;
  const Vector3 p = content->position();
  // The callback checks this reference before using the screen, which may be gone by then.
  Ref<UiViewNew> self(this);
  // The target is relative: from x 100 with a width of 800, `right` ends at -700.
  Tweens::Move(content, {getAwayDirection == AnimationDirection::right ? p.x - w : p.x + w, p.y, 0}, kSlideTime)
      .OnComplete([self] {
        if (auto* v = self.get()) v->Hide();
      });
  ViewWillDisappear();
}

LUMEN_COMPONENT(UiViewNew) {
  t.Base<UIView>();
}

}  // namespace lumen
