/*
 * Drives a popup's scale, tint and input from one frame value. Show and Hide either apply the
 * final frame at once or run a tween that feeds ApplyFrame, so visibility and click blocking
 * follow from the same number on both paths.
 */
#include "screens/custom_popup_animator.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace lumen {

void CustomPopupAnimator::Awake() {
  transform()->SetLocalScale({0.8f, 0.8f, 0});
  canvasGroup = GetComponent<CanvasGroup>();
}

void CustomPopupAnimator::ApplyFrame(float v) {
  if (Image* t = tint.get()) {
    t->color.a = v;
    t->SetEnabled(v > 0);
  }
  transform()->SetLocalScale({v, v, transform()->localPosition().z});
  const bool shown = v > 0;
  if (CanvasGroup* g = canvasGroup.get()) {
    // Rounding up keeps the group opaque while it shrinks: 0.3 gives 1, and only 0 gives 0.
    g->alpha = std::ceil(v);
    g->interactable = shown;
    g->blocksRaycasts = shown;
  }
  isVisible = shown;
}

void CustomPopupAnimator::Show(bool animated) {
  if (!animated) {
    ApplyFrame(1);
    return;
  }
  // The tween can outlive the popup, so the callback goes through a Ref and does nothing once that
  // is empty.
  Ref<CustomPopupAnimator> self(this);
  // Starts at 0.8 rather than 0, so the popup is visible and takes input from the first frame.
  Tweens::Value(0.8f, maxScale, animationTime, [self](float v) {
    if (auto* p = self.get()) p->ApplyFrame(v);
  })
      .SetEase(easetype)
      .SetUpdate(true)
      .SetTarget(this);
}

void CustomPopupAnimator::Hide(bool animated) {
  if (!animated) {
    ApplyFrame(0);
    return;
  }
  Ref<CustomPopupAnimator> self(this);
  Tweens::Value(maxScale, 0.0f, animationTime, [self](float v) {
    if (auto* p = self.get()) p->ApplyFrame(v);
  })
      .SetEase(Ease::OutExpo)
      .SetTarget(this);
}

LUMEN_COMPONENT(CustomPopupAnimator) {
  t.Base<Behaviour>();
  t.Field("tint", &CustomPopupAnimator::tint);
  t.Field("isVisible", &CustomPopupAnimator::isVisible);
  t.Field("animationTime", &CustomPopupAnimator::animationTime);
  t.Field("easetype", &CustomPopupAnimator::easetype);
  t.Field("maxScale", &CustomPopupAnimator::maxScale);
  t.Method("Show", &CustomPopupAnimator::Show);
  t.Method("Hide", &CustomPopupAnimator::Hide);
}

}  // namespace lumen
