/*
 * Moves the camera with tweens and corrects the result afterwards. SetCameraPosition starts two
 * tweens of equal length, one for position and one for zoom, and LateUpdate clamps whatever they
 * or the player have left. The clamp settles the zoom before the position, because the room to
 * move depends on the size of the view.
 */
#include "meta/world/camera_controller.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"
#include "platform/interaction/touch_camera.h"
#include "platform/render/camera.h"
#include "platform/render/rect_codec.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

namespace lumen {

LUMEN_COMPONENT(CameraController) {
  t.Base<Behaviour>();
  t.Field("defaultSize", &CameraController::defaultSize);
  t.Field("worldBounds", &CameraController::worldBounds);
  t.Method("SetCameraControl", &CameraController::SetCameraControl);
}

LUMEN_COMPONENT(CameraWayPoint) {
  t.Base<Behaviour>();
  t.Field("Size", &CameraWayPoint::Size);
}

void CameraController::Awake() {
  instance = this;
  touch_ = GetComponent<TouchCamera>();
  camera_ = GetComponent<Camera>();
}

void CameraController::LateUpdate() { ClampToWorld(); }

void CameraController::ClampToWorld() {
  Camera* cam = camera_.get();
  if (!cam || worldBounds.width <= 0 || worldBounds.height <= 0) return;
  const Rect px = cam->pixelRect();
  const float aspect = px.height > 0 ? px.width / px.height : 1.f;
  // The orthographic size is half the view's height, so the world's width is turned into a height
  // through the aspect. A 40 by 20 world at aspect 2.5 gives min(10, 8) = 8.
  const float fit = std::min(worldBounds.height / 2, worldBounds.width / (2 * aspect));
  if (cam->orthographicSize > fit) cam->orthographicSize = fit;
  const float halfH = cam->orthographicSize, halfW = halfH * aspect;
  Transform* tr = transform();
  Vector3 p = tr->position();
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow. With x from 0 to 40 and halfW 15, the centre stays between 15 and 25.
  p.x = std::clamp(p.x, worldBounds.x + halfW, std::max(worldBounds.x + halfW, worldBounds.xMax() - halfW));
  p.y = std::clamp(p.y, worldBounds.y + halfH, std::max(worldBounds.y + halfH, worldBounds.yMax() - halfH));
  tr->SetPosition(p);
}

void CameraController::SetCameraPosition(Vector3 pos) {
  Transform* tr = transform();
  Tweens::Move(tr, {pos.x, pos.y, tr->position().z}, kMoveTime);
  if (TouchCamera* t = touch_.get()) {
    // The tween callbacks hold a handle, so they can tell when the touch camera has gone during
    // the move.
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
