#pragma once
// Scrolling levels: a vertical scrollbar moves the camera between two heights, and the opening
// map view shows the whole level once before play.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/instance.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/contact_listener.h"
#include "platform/tween/ease.h"

namespace lumen {

class Scrollbar;
class Transform;

/// Moves a camera place down by `by` (the scroller's offset for the top of the level).
void LowerPlace(Transform* place, float by);

class SandScroller : public Behaviour {
 public:
  static inline Instance<SandScroller> instance;

  Ref<Scrollbar> scrollBar;
  /// The camera that moves; the main camera when the scene names none (a level scene lies over
  /// the main scene and borrows its camera, and gives it back where it found it).
  Ref<Transform> camera;
  /// Camera heights at scrollbar 0 and 1.
  Ref<Transform> MinPosition, MaxPosition;
  /// Seconds each automatic scroll takes.
  float speed = 2;
  /// Seconds before each map-view scroll.
  float delay = 0.5f;
  /// How far MaxPosition is lowered when the scroller is created.
  float scrollOfffset = 0;
  /// The opening map view has finished; pins and the dig tool wait for it.
  bool isMapViewed = false;
  /// Skips the map view (level testing).
  bool isTesting = false;
  Ease ease = Ease::OutQuad;

  /// Scrolls after `delay` with the default ease, then calls `isCompleted(true)`.
  void ScrollManually(Transform* trans, std::function<void(bool)> isCompleted);
  /// Scrolls linearly after `wait` seconds, then calls `isCompleted(true)`.
  void ScrollManually(Transform* trans, std::function<void(bool)> isCompleted, float wait);
  /// Makes the scrollbar usable or not.
  void ChangeStatus(bool value);
  /// The opening view before play; a scroller that opens otherwise replaces it.
  virtual Routine StartMapView();

  /// Scrollbar value that puts the camera at height `y`.
  float ValueForHeight(float y) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// Runs once when the scroller is created.
  virtual void OnCreated();

 private:
  void Scroll(Transform* trans, std::function<void(bool)> isCompleted, float wait, bool linear);
  void OnScrollValue(float v);
  uint64_t listener_ = 0;
  bool listening_ = false;
  bool stepDone_ = false;
  Vector3 cameraStart_;
};

}  // namespace lumen
