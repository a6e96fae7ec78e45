/*
 * Lets a pin start a wheel: while enabled, the wheel listens to its key's KeyRemoved, which turns
 * rotation on.
 */
#include "puzzles/key_based_wheel.h"

#include "platform/core/reflection.h"
#include "puzzles/key.h"
#include "puzzles/wheel_rotator.h"

namespace lumen {

void KeyBasedWheel::OnEnable() {
  if (Key* k = key.get()) {
    Ref<KeyBasedWheel> self(this);
    keyListener_ = k->KeyRemoved.AddListener(this, [self] {
      if (KeyBasedWheel* w = self.get()) w->KeyRemoved();
    });
  }
}

void KeyBasedWheel::OnDisable() {
  // Removing the listener by its id keeps repeated enabling from stacking up calls.
  if (Key* k = key.get()) k->KeyRemoved.RemoveListener(keyListener_);
  keyListener_ = 0;
}

LUMEN_COMPONENT(KeyBasedWheel) {
  t.Base<WheelRotator>();
  t.Field("key", &KeyBasedWheel::key);
  t.Method("KeyRemoved", &KeyBasedWheel::KeyRemoved);
}

}  // namespace lumen
