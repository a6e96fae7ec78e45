#pragma once
// Touch controls for an orthographic camera on the same object: one-finger (or mouse) drag pans,
// two-finger pinch and the mouse wheel zoom within [minZoom, maxZoom], and a tap selects the
// world object under it that carries a TapSelectable (a tap elsewhere deselects). Pointers that
// went down over a widget are left to the interface. Each control can be switched off.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/signal.h"
#include "platform/core/widget_event.h"

namespace lumen {

class Camera;
class GameObject;

/// Marks a world object as selectable by tapping; its events fire on selection changes.
class TapSelectable : public Behaviour {
 public:
  WidgetEvent<> onSelected, onDeselected;
};

class TouchCamera : public Behaviour {
 public:
  bool dragEnabled = true, pinchEnabled = true, wheelEnabled = true, tapEnabled = true;
  float minZoom = 2, maxZoom = 12;
  /// Zoom change per wheel notch, as a fraction of the current zoom.
  float wheelStep = 0.1f;
  /// A press that moves less than this many pixels and lifts is a tap.
  float tapSlop = 10;
  /// Pan limits for the camera position (zero size: none).
  Rect bounds{};

  /// The camera's orthographic size; setting it clamps to the limits.
  float zoom() const;
  void SetZoom(float z);
  GameObject* selection() const { return selection_.get(); }
  void Select(GameObject* go);

  Signal<GameObject*> selected, deselected;

  void Awake() override;
  void Update() override;

 private:
  void Pan(Vector2 screenFrom, Vector2 screenTo);
  void Clamp();
  Camera* cam_ = nullptr;
  Ref<GameObject> selection_;
  struct Press {
    int id = -1;
    Vector2 start, last;
    bool overUi = false, moved = false;
  };
  Press press_;
  float pinchDistance_ = 0;
  bool pinching_ = false;
};

}  // namespace lumen
