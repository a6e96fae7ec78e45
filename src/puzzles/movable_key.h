#pragma once
// A pin that slides back and forth between two places.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/contact_listener.h"
#include "platform/core/widget_event.h"

namespace lumen {

class Transform;

/// A pin that slides back and forth between two places.
class MovableKey : public Behaviour {
 public:
  WidgetEvent<> KeyRemoved;
  Ref<Transform> key, place1, place2, target;
  float moveTime = 1;

  void Awake() override;
  void Move();
  bool isMoving() const { return isMoving_; }

 private:
  bool isMoving_ = false;
};

}  // namespace lumen
