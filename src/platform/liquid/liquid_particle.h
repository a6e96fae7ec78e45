#pragma once
// One liquid particle as game code sees it: an object with a tag, this component, a
// Rigidbody2D and a CircleCollider2D. Its simulation state lives in the scene's LiquidSystem
// (the body and collider forward there; neither exists in Box2D); the fields below are read
// by that system at the start of every fixed step.
#include <limits>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/contact_listener.h"

namespace lumen {

class LiquidSource;
class LiquidSystem;
class Collider2D;
class Rigidbody2D;

class LiquidParticle : public Component, public ContactListener {
 public:
  ~LiquidParticle() override;

  /// Remaining seconds; at 0 or below the particle leaves play and returns to its pool.
  float lifetime = std::numeric_limits<float>::infinity();
  /// Clearing it takes the particle out of play and back to its pool at the next step.
  bool isActive = true;
  /// The colour the liquid is drawn in where this particle dominates.
  Color color{0.2f, 0.5f, 1.0f, 1.0f};

  /// Ten times the density: sinks through and pushes the plain liquid.
  void SetHighDensity();
  /// Stops moving: the particle becomes a fixed solid grain others collide with.
  void Freeze();
  /// Drawn as a hard grain instead of blending into the liquid's soft surface.
  void RemoveGlow();
  bool highDensity() const { return highDensity_; }
  bool frozen() const { return frozen_; }
  bool glow() const { return glow_; }

  Rigidbody2D* rigidbody() const { return body_; }
  /// The particle in its system's arrays; invalid while pooled.
  ParticleHandle handle() const;
  Vector2 position() const;
  Vector2 velocity() const;
  /// The source that emitted it (null once that source is gone).
  LiquidSource* source() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const Collision2D& c) override;

 private:
  friend class LiquidSystem;
  LiquidSystem* system_ = nullptr;
  Rigidbody2D* body_ = nullptr;
  Collider2D* collider_ = nullptr;
  ObjectId source_;
  int slot_ = -1;  // solver slot while in play, -1 when pooled
  Vector2 launch_;  // velocity given at emission, applied when it enters play
  int allIndex_ = -1;
  bool highDensity_ = false, frozen_ = false, glow_ = true;
};

}  // namespace lumen
