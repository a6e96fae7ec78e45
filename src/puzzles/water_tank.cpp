/*
 * Releases a fixed number of particles at a steady rate, carrying fractions over between physics
 * steps.
 */
#include "puzzles/water_tank.h"

#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/liquid/liquid_source.h"

namespace lumen {

void WaterTank::Start() {
  if (LiquidSource* s = source.get()) s->StopPouring();
}

void WaterTank::FixedUpdate() {
  LiquidSource* s = source.get();
  if (!s || poured_ >= amount) return;
  s->StopPouring();  // the tank meters every particle itself
  accumulator_ += rate * Time::deltaTime();
  // At rate 140 and a 0.02 s step, 2.8 is due: two particles leave and 0.8 waits for the next
  // step.
  while (accumulator_ >= 1 && poured_ < amount) {
    if (!s->EmitOne()) {
      accumulator_ = 0;  // at the source's limit: wait for room
      return;
    }
    accumulator_ -= 1;
    ++poured_;
  }
}

LUMEN_COMPONENT(WaterTank) {
  t.Base<Behaviour>();
  t.Field("source", &WaterTank::source);
  t.Field("amount", &WaterTank::amount);
  t.Field("rate", &WaterTank::rate);
}

}  // namespace lumen
