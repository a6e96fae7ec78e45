/*
 * Gives game code a particle's view of its LiquidSystem. Setters store a flag here and then tell
 * the system, state queries read the system's arrays through slot_, and lifecycle callbacks are
 * passed on to it. Without a system the calls still work on local data.
 */
#include "platform/liquid/liquid_particle.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/liquid/liquid_source.h"
#include "platform/liquid/liquid_system.h"

namespace lumen {

LUMEN_COMPONENT(LiquidParticle) {
  t.Base<Component>();
  t.Field("lifetime", &LiquidParticle::lifetime);
  t.Field("isActive", &LiquidParticle::isActive);
  t.Field("color", &LiquidParticle::color);
  t.Method("SetHighDensity", &LiquidParticle::SetHighDensity);
  t.Method("Freeze", &LiquidParticle::Freeze);
  t.Method("RemoveGlow", &LiquidParticle::RemoveGlow);
}

// OnDestroy reports too, so the system can be told twice about one particle unless the first call
// clears system_.
LiquidParticle::~LiquidParticle() {
  if (system_) system_->OnParticleDestroyed(this);
}

void LiquidParticle::SetHighDensity() {
  highDensity_ = true;
  if (system_) system_->SetHighDensity(this);
}

void LiquidParticle::Freeze() {
  frozen_ = true;
  if (system_) system_->Freeze(this);
}

void LiquidParticle::RemoveGlow() {
  glow_ = false;
  if (system_) system_->RefreshFlags(this);
}

ParticleHandle LiquidParticle::handle() const {
  return system_ && slot_ >= 0 ? system_->HandleOf(static_cast<uint32_t>(slot_)) : ParticleHandle{};
}

// Out of play the slot is -1, so the object's own transform answers, and velocity() gives zero.
Vector2 LiquidParticle::position() const {
  return system_ && slot_ >= 0 ? system_->Position(handle()) : transform()->position().xy();
}

Vector2 LiquidParticle::velocity() const { return system_ && slot_ >= 0 ? system_->Velocity(handle()) : Vector2{}; }

// Looked up by id on each call, so a destroyed source leaves no dangling pointer. The cast is
// unchecked: source_ must be the id of a LiquidSource.
LiquidSource* LiquidParticle::source() const { return static_cast<LiquidSource*>(ObjectRegistry::Lookup(source_)); }

void LiquidParticle::OnEnable() {
  if (system_) system_->OnParticleEnabled(this);
}

void LiquidParticle::OnDisable() {
  if (system_) system_->OnParticleDisabled(this);
}

void LiquidParticle::OnDestroy() {
  if (system_) system_->OnParticleDestroyed(this);
}

void LiquidParticle::OnCollisionEnter2D(const Collision2D& c) {
  LiquidSource* s = source();
  if (s && !s->onCollision.empty()) s->onCollision.Invoke(gameObject(), c.gameObject);
}

}  // namespace lumen
