#pragma once
// A pin pulled out of the level by a tap, and the rules every pin follows.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/contact_listener.h"
#include "platform/core/signal.h"
#include "platform/core/widget_event.h"

namespace lumen {

class Transform;

/// Pins act only once the level's opening map view is over.
bool PinsLive();
/// The sound of a pin being pulled or slid.
void PlayPinSound(const Component* pin);

/// A pin pulled out by a tap.
class Key : public Behaviour {
 public:
  WidgetEvent<> KeyRemoved;
  Ref<Transform> origin, target;
  bool isLocked = false;
  float speed = 1;

  void KeyPressed();
  void SetLockedStatus(bool status) { isLocked = status; }
};

}  // namespace lumen
