/*
 * Swings the object's scale between two values while enabled and kills the tween when disabled.
 */
#include "screens/tween_scale_yo_yo.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

namespace lumen {

void TweenScaleYoYo::OnEnable() {
  // Undoes a scale left midway by an earlier run, so the new one covers the full range.
  transform()->SetLocalScale(startValue);
  Tweens::Scale(transform(), endValue, duration).SetEase(Ease::InOutCubic).SetLoops(kLoops, LoopType::Yoyo);
}

void TweenScaleYoYo::OnDisable() {
  if (Tweens::IsTweening(gameObject())) Tweens::Kill(gameObject());
}

LUMEN_COMPONENT(TweenScaleYoYo) {
  t.Base<Behaviour>();
  t.Field("startValue", &TweenScaleYoYo::startValue);
  t.Field("endValue", &TweenScaleYoYo::endValue);
  t.Field("duration", &TweenScaleYoYo::duration);
}

}  // namespace lumen
