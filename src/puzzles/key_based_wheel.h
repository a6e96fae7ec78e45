#pragma once
// A wheel started by a pin.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"
#include "puzzles/key.h"
#include "puzzles/wheel_rotator.h"

namespace lumen {

/// A wheel that starts turning the moment its pin starts moving out, and never stops.
class KeyBasedWheel : public WheelRotator {
 public:
  Ref<Key> key;

  void OnCreate() override { isRotationEnabled = false; }
  void OnEnable() override;
  void OnDisable() override;
  void KeyRemoved() { isRotationEnabled = true; }

 private:
  ListenerId keyListener_ = 0;
};

}  // namespace lumen
