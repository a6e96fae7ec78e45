#pragma once
// Endless back-and-forth tween of a scale, for idle widget motion.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lumen {

class TweenScaleYoYo : public Behaviour {
 public:
  static constexpr int kLoops = 1000;

  Vector3 startValue{1, 1, 1}, endValue{1, 1, 1};
  float duration = 1;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lumen
