#pragma once
// The meta camera: travels to a target in 0.5 s while the zoom returns to `defaultSize`; the
// player drags, pinches and (in the window) wheels it through the touch controls on the same
// object, whose zoom is the camera's zoom. Whatever moved it (a tween, the tour, a drag, a
// zoom), the view is kept inside `worldBounds` at the end of every frame.
#include "platform/core/component.h"
#include "platform/core/instance.h"
#include "platform/core/math.h"

namespace lumen {

class Camera;
class TouchCamera;

class CameraController : public Behaviour {
 public:
  static inline Instance<CameraController> instance;
  /// The zoom (orthographic size) the camera returns to whenever it is sent to a target.
  float defaultSize = 6.4f;
  /// Seconds of each move.
  static constexpr float kMoveTime = 0.5f;
  /// The drawn world (x, y, width, height); the view never shows past it. Zero size: no limit.
  Rect worldBounds{};

  void Awake() override;
  void LateUpdate() override;
  /// Fits the camera's view inside `worldBounds` now: zooms in until it fits, then slides in.
  void ClampToWorld();
  /// Moves to (pos.x, pos.y) keeping the camera's z, and zooms back to `defaultSize`.
  void SetCameraPosition(Vector3 pos);
  /// Off while an option panel is open: the player's drag and zoom pause so the item chosen
  /// for stays in view.
  void SetCameraControl(bool enabled);
  TouchCamera* touch() const { return touch_.get(); }

 private:
  Ref<TouchCamera> touch_;
  Ref<Camera> camera_;
};

/// A stop of the tutorial's camera tour: its position and the zoom there.
class CameraWayPoint : public Behaviour {
 public:
  float Size = 5;
};

}  // namespace lumen
