/*
 * Swings a widget between two values while its component is enabled. Enabling puts the widget at
 * startValue and starts a looping tween towards endValue; disabling kills the object's tweens.
 */
#include "screens/tween_yo_yo.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

namespace {
// A finite count: at 1 s per loop the motion lasts 1000 s, about 17 minutes, and enabling the
// component again restarts it.
constexpr int kYoYoLoops = 1000;

void KillOwnTweens(GameObject* go) {
  if (Tweens::IsTweening(go)) Tweens::Kill(go);
}
}  // namespace

void TweenAnchorPositionYoYo::OnEnable() {
  // Only a rectangle transform has an anchored position, so any other kind is logged and left
  // still.
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) {
    Log::Error("{}: TweenAnchorPositionYoYo needs a rectangle transform", gameObject()->Path());
    return;
  }
  // Without this reset, a widget disabled halfway would swing from where it stopped.
  rt->SetAnchoredPosition(startValue);
  Tweens::To<Vector2>(rt, [rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); },
                      endValue, duration)
      .SetEase(Ease::InOutCubic)
      .SetLoops(kYoYoLoops, LoopType::Yoyo);
}

void TweenAnchorPositionYoYo::OnDisable() { KillOwnTweens(gameObject()); }

void TweenScaleYoYo::OnEnable() {
  // Same reset as for the position. With the default values start equals end, so nothing moves
  // until one is set.
  transform()->SetLocalScale(startValue);
  Tweens::Scale(transform(), endValue, duration).SetEase(Ease::InOutCubic).SetLoops(kYoYoLoops, LoopType::Yoyo);
}

void TweenScaleYoYo::OnDisable() { KillOwnTweens(gameObject()); }

LUMEN_COMPONENT(TweenAnchorPositionYoYo) {
  t.Base<Behaviour>();
  t.Field("startValue", &TweenAnchorPositionYoYo::startValue);
  t.Field("endValue", &TweenAnchorPositionYoYo::endValue);
  t.Field("duration", &TweenAnchorPositionYoYo::duration);
}

LUMEN_COMPONENT(TweenScaleYoYo) {
  t.Base<Behaviour>();
  t.Field("startValue", &TweenScaleYoYo::startValue);
  t.Field("endValue", &TweenScaleYoYo::endValue);
  t.Field("duration", &TweenScaleYoYo::duration);
}

}  // namespace lumen
