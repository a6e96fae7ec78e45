/*
 * Drives the camera's height from a scrollbar. Player drags and automatic scrolls share one path:
 * both change the bar's value, and the listener turns that into a height between the two places.
 * On enable, the opening view scrolls to the top and back to the bottom with the bar locked, then
 * marks the map as viewed. Awake has to come first, as it finds the camera and lowers the top
 * place.
 */
#include "puzzles/sand_scroller.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "platform/ui/scrollbar.h"

namespace lumen {

void LowerPlace(Transform* place, float by) {
  if (!place) return;
  Vector3 p = place->position();
  place->SetPosition({p.x, p.y - by, 0});
}

void SandScroller::Awake() {
  instance = this;
  if (!camera)
    if (Camera* main = Camera::main()) camera = main->transform();
  // Remembered so OnDestroy can put a borrowed camera back.
  if (Transform* cam = camera.get()) cameraStart_ = cam->position();
  OnCreated();
}

void SandScroller::OnDestroy() {
  if (Transform* cam = camera.get()) cam->SetPosition(cameraStart_);
}

void SandScroller::OnCreated() { LowerPlace(MaxPosition.get(), scrollOfffset); }

void SandScroller::OnEnable() {
  if (Scrollbar* bar = scrollBar.get()) {
    // The bar is reset before the listener exists, so the camera is placed by the direct call
    // below.
    bar->SetValue(0);
    listener_ = bar->onValueChanged.AddListener(this, [this](float v) { OnScrollValue(v); });
    listening_ = true;
    OnScrollValue(bar->value());
  }
  if (isTesting)
    isMapViewed = true;
  else
    StartCoroutine(StartMapView());
}

void SandScroller::OnDisable() {
  if (Scrollbar* bar = scrollBar.get(); bar && listening_) bar->onValueChanged.RemoveListener(listener_);
  listening_ = false;
}

void SandScroller::OnScrollValue(float v) {
  Transform* cam = camera.get();
  if (!cam || !MinPosition || !MaxPosition) return;
  const float lo = MinPosition->position().y, hi = MaxPosition->position().y;
  Vector3 p = cam->position();
  cam->SetPosition({p.x, lo + v * (hi - lo), p.z});
}

float SandScroller::ValueForHeight(float y) const {
  if (!MinPosition || !MaxPosition) return 0;
  const float lo = MinPosition->position().y, hi = MaxPosition->position().y;
  // A level whose two heights coincide cannot scroll: stay at the bottom rather than divide by 0.
  if (hi == lo) return 0;
  // The inverse of OnScrollValue: between heights -4 and 6, height 1 gives (1 + 4) / 10 = 0.5. The
  // result is not clamped, so a place outside the range gives a value below 0 or above 1.
  return (y - lo) / (hi - lo);
}

void SandScroller::ScrollManually(Transform* trans, std::function<void(bool)> isCompleted) {
  Scroll(trans, std::move(isCompleted), delay, false);
}

void SandScroller::ScrollManually(Transform* trans, std::function<void(bool)> isCompleted, float wait) {
  Scroll(trans, std::move(isCompleted), wait, true);
}

void SandScroller::Scroll(Transform* trans, std::function<void(bool)> isCompleted, float wait, bool linear) {
  Scrollbar* bar = scrollBar.get();
  if (!bar || !trans) {
    // Nothing to move: report completion so a waiting map view or camera point does not hang.
    if (isCompleted) isCompleted(true);
    return;
  }
  const float target = ValueForHeight(trans->position().y);
  Ref<Scrollbar> barRef(bar);
  // The tween moves the bar, not the camera, which follows through the value listener. The weak
  // reference lets the bar disappear during the scroll.
  Tween t = Tweens::To<float>(
      this, [barRef] { return barRef ? barRef->value() : 0.0f; },
      [barRef](float v) {
        if (Scrollbar* b = barRef.get()) b->SetValue(v);
      },
      target, speed);
  t.SetDelay(wait);
  if (linear) t.SetEase(Ease::Linear);
  t.OnComplete([isCompleted = std::move(isCompleted)] {
    if (isCompleted) isCompleted(true);
  });
}

void SandScroller::ChangeStatus(bool value) {
  if (Scrollbar* bar = scrollBar.get()) bar->SetInteractable(value);
}

Routine SandScroller::StartMapView() {
  ChangeStatus(false);
  Ref<SandScroller> self(this);
  auto done = [self](bool) {
    if (SandScroller* s = self.get()) s->stepDone_ = true;
  };
  // Cleared before the call, not after: without a bar or a place the scroll reports completion at
  // once, and a later reset would leave the loop waiting forever.
  stepDone_ = false;
  ScrollManually(MaxPosition.get(), done);
  while (!stepDone_) co_await EndOfFrame{};
  stepDone_ = false;
  ScrollManually(MinPosition.get(), done);
  while (!stepDone_) co_await EndOfFrame{};
  // Set only after the return to the bottom, so whatever waits for the map view starts with the
  // camera there.
  isMapViewed = true;
  ChangeStatus(true);
}

LUMEN_COMPONENT(SandScroller) {
  t.Base<Behaviour>();
  t.Field("scrollBar", &SandScroller::scrollBar);
  t.Field("camera", &SandScroller::camera);
  t.Field("MinPosition", &SandScroller::MinPosition);
  t.Field("MaxPosition", &SandScroller::MaxPosition);
  t.Field("speed", &SandScroller::speed);
  t.Field("delay", &SandScroller::delay);
  t.Field("scrollOfffset", &SandScroller::scrollOfffset);
  t.Field("isMapViewed", &SandScroller::isMapViewed);
  t.Field("isTesting", &SandScroller::isTesting);
  t.Field("ease", &SandScroller::ease);
  t.Method("ChangeStatus", &SandScroller::ChangeStatus);
}

}  // namespace lumen
