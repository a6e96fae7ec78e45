/*
 * Swings a widget's anchored position between two values while the component is enabled. Enabling
 * begins a new run and disabling kills it.
 */
#include "screens/tween_anchor_position_yo_yo.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

void TweenAnchorPositionYoYo::OnEnable() {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) {
    Log::Error("{}: TweenAnchorPositionYoYo needs a rectangle transform", gameObject()->Path());
    return;
  }
  // The tween reads its starting point through the getter, so a position left midway by an earlier
  // run must be reset first.
  rt->SetAnchoredPosition(startValue);
  Tweens::To<Vector2>(rt, [rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); },
                      endValue, duration)
      .SetEase(Ease::InOutCubic)
      .SetLoops(kLoops, LoopType::Yoyo);
}

void TweenAnchorPositionYoYo::OnDisable() {
  // No handle to the tween is kept, so it is addressed through the game object.
  if (Tweens::IsTweening(gameObject())) Tweens::Kill(gameObject());
}

LUMEN_COMPONENT(TweenAnchorPositionYoYo) {
  t.Base<Behaviour>();
  t.Field("startValue", &TweenAnchorPositionYoYo::startValue);
  t.Field("endValue", &TweenAnchorPositionYoYo::endValue);
  t.Field("duration", &TweenAnchorPositionYoYo::duration);
}

}  // namespace lumen
