#pragma once
// Endless back-and-forth tween of an anchored position, for idle widget motion.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lumen {

class TweenAnchorPositionYoYo : public Behaviour {
 public:
  static constexpr int kLoops = 1000;

  Vector2 startValue, endValue;
  float duration = 1;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lumen
