#pragma once
// Put on an effect template: the copy goes back to its pool `duration` seconds of game time
// after each activation, or when Finish() is called.
#include "platform/core/component.h"

namespace lumen {

class PooledEffect : public Behaviour {
 public:
  /// Seconds; 0 or less: only Finish() returns it.
  float duration = 1;
  bool useUnscaledTime = false;

  void Finish();
  float elapsed() const { return elapsed_; }

  void OnEnable() override { elapsed_ = 0; }
  void Update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace lumen
