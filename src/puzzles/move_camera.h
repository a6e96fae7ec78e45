#pragma once
// A camera move point: scrolls the view when a body reaches it.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/contact_listener.h"

namespace lumen {

class Transform;

/// A trigger area that scrolls the camera to `target` the first time a body enters it.
class MoveCamera : public Behaviour, public ContactListener {
 public:
  Ref<Transform> target;
  /// The target is lowered by the scroller's offset at start (the top place of the level).
  bool isLastScrollablePlace = false;
  bool isSet = false;
  bool isCompleted = false;

  void Move();

  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override;

 private:
  Routine WaitForScroll();
};

}  // namespace lumen
