#pragma once
// The eraser surface: takes the liquid particles that touch it out of play.
#include "platform/core/component.h"
#include "platform/physics/contact_listener.h"

namespace lumen {

class DeleteParticles : public Behaviour, public ContactListener {
 public:
  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace lumen
