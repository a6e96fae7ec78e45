/*
 * Takes liquid particles out of play on touch: both contact callbacks pass the other object to
 * EraseParticle, which clears isActive on its LiquidParticle and ignores null or an object without
 * one.
 */
#include "puzzles/delete_particles.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/liquid/liquid_particle.h"
#include "platform/physics/collider2d.h"

namespace lumen {

namespace {
void EraseParticle(GameObject* other) {
  if (!other) return;
  if (auto* p = other->GetComponent<LiquidParticle>()) p->isActive = false;
}
}  // namespace

void DeleteParticles::OnCollisionEnter2D(const Collision2D& c) { EraseParticle(c.gameObject); }
void DeleteParticles::OnTriggerEnter2D(Collider2D* other) { EraseParticle(other ? other->gameObject() : nullptr); }

LUMEN_COMPONENT(DeleteParticles) { t.Base<Behaviour>(); }

}  // namespace lumen
