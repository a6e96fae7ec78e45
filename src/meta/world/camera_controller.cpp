/*
 * Sends the camera to a target with two tweens of equal length, one for the position and one for
 * the touch camera's zoom. Awake has to run first, since it looks up the touch camera. Without one
 * the move still happens, but zoom and control switching are skipped.
 */
#include "meta/world/camera_controller.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"
#include "platform/input/touch_camera.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

namespace lumen {

LUMEN_COMPONENT(CameraController) {
  t.Base<Behaviour>();
  t.Field("defaultSize", &CameraController::defaultSize);
  t.Method("SetCameraControl", &CameraController::SetCameraControl);
}

LUMEN_COMPONENT(CameraWayPoint) {
  t.Base<Behaviour>();
  t.Field("Size", &CameraWayPoint::Size);
}

void CameraController::Awake() {
  Ins = this;
  touch_ = GetComponent<TouchCamera>();
}

void CameraController::SetCameraPosition(Vector3 pos) {
  Transform* tr = transform();
  Tweens::Move(tr, {pos.x, pos.y, tr->position().z}, kMoveTime);
  if (TouchCamera* t = touch_.get()) {
    // The tween runs on after this call, so its getter and setter test a Ref instead of using the
    // raw pointer.
    Ref<TouchCamera> ref(t);
    Tweens::To<float>(t, [ref] { return ref ? ref->zoom() : 0.f; },
                      [ref](float z) {
                        if (ref) ref->SetZoom(z);
                      },
                      defaultSize, kMoveTime);
  }
}

void CameraController::SetCameraControl(bool enabled) {
  if (TouchCamera* t = touch_.get()) t->dragEnabled = t->pinchEnabled = t->wheelEnabled = enabled;
}

}  // namespace lumen
