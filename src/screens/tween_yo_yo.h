#pragma once
// Endless back-and-forth tweens for idle widget motion: an anchored position and a scale.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lumen {

class TweenAnchorPositionYoYo : public Behaviour {
 public:
  Vector2 startValue, endValue;
  float duration = 1;
  void OnEnable() override;
  void OnDisable() override;
};

class TweenScaleYoYo : public Behaviour {
 public:
  Vector3 startValue{1, 1, 1}, endValue{1, 1, 1};
  float duration = 1;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lumen
