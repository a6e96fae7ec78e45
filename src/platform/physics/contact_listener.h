#pragma once
// Contact notices. A component that wants them derives from ContactListener as well as from its
// component base; the physics world finds it by dynamic_cast after each fixed step and tells
// every such component of both objects, disabled behaviours included, while both objects are
// alive and active.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace lumen {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

/// Names one liquid particle of its scene's liquid system; stays invalid once that particle
/// has left play (its slot is reused with another serial).
struct ParticleHandle {
  uint32_t slot = 0;
  uint32_t serial = 0;  ///< 0: no particle
  explicit operator bool() const { return serial != 0; }
  bool operator==(const ParticleHandle&) const = default;
};

struct ContactPoint2D {
  Vector2 point;   ///< world units
  Vector2 normal;  ///< from this object towards the other
};

/// What a collision notice tells the receiving object about the other one. Pointers are valid
/// for the duration of the call only.
struct Collision2D {
  Collider2D* collider = nullptr;       ///< the other object's collider
  Collider2D* otherCollider = nullptr;  ///< the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;     ///< the other collider's body, if it has one
  GameObject* gameObject = nullptr;     ///< the other object
  Transform* transform = nullptr;
  Vector2 relativeVelocity;  ///< world units per second, other minus own
  std::vector<ContactPoint2D> contacts;
  /// Set when the other object is a liquid particle.
  ParticleHandle particle;
};

class ContactListener {
 public:
  virtual ~ContactListener() = default;
  /// A non-trigger collider of this object began touching `collision.collider`.
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  /// This object's collider and `other` began overlapping, one of them being a trigger.
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
};

}  // namespace lumen
