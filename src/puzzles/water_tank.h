#pragma once
// A level's store of liquid: pours a fixed amount from its source at the start of the level, then
// stops. A source left to itself refills as drops leave play; a puzzle needs a known amount.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class LiquidSource;

class WaterTank : public Behaviour {
 public:
  Ref<LiquidSource> source;
  /// Particles poured in all.
  int amount = 100;
  /// Particles per second while pouring.
  float rate = 150;
  int poured() const { return poured_; }

  void Start() override;
  void FixedUpdate() override;

 private:
  int poured_ = 0;
  float accumulator_ = 0;
};

}  // namespace lumen
