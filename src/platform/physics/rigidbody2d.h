#pragma once
// A 2D body simulated by the physics world. The body exists while its object is active in the
// hierarchy (a plain component: no frame notices to pay for on thousands of particles); colliders on the object and its children attach to it. Units: world units,
// seconds, degrees; mass in kilograms.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/named_enum.h"
#include "platform/physics/contact_listener.h"

class b2Body;

namespace lumen {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
LUMEN_ENUM_NAMES(RigidbodyType2D, Dynamic, Kinematic, Static)
enum class ForceMode2D { Force = 0, Impulse = 1 };

/// A module that simulates some bodies itself (liquid particles): their Rigidbody2D forwards to
/// it, keyed by a number the module chose.
class ExternalBody {
 public:
  virtual ~ExternalBody() = default;
  virtual bool ExternalInPlay(uint32_t key) const = 0;
  virtual Vector2 ExternalPosition(uint32_t key) const = 0;
  virtual Vector2 ExternalVelocity(uint32_t key) const = 0;
  virtual void SetExternalVelocity(uint32_t key, Vector2 v) = 0;
  virtual void MoveExternal(uint32_t key, Vector2 p) = 0;
  /// Force in kg·units/s² over the next step, or impulse in kg·units/s.
  virtual void PushExternal(uint32_t key, Vector2 force, ForceMode2D mode) = 0;
  virtual ParticleHandle ExternalHandle(uint32_t key) const = 0;
};

class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  /// Total mass; the attached colliders' densities only set how it is spread.
  float mass = 1;
  float gravityScale = 1;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  /// Continuous collision against other moving bodies (fast projectiles).
  bool bullet = false;

  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  /// Degrees per second.
  float angularVelocity() const;
  void SetAngularVelocity(float degPerSec);
  Vector2 position() const;
  float rotation() const;
  /// Teleports the body (and its transform) at once.
  void MovePosition(Vector2 p);
  void MoveRotation(float degrees);
  /// Force in kg·units/s² (applied over the next step), impulse in kg·units/s, at the centre of mass.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  bool IsAwake() const;
  void WakeUp();
  /// Re-applies the fields above to a live body (after changing them from code).
  void ApplySettings();

  /// Null while the body does not exist. Owned by the physics world.
  b2Body* body() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;

  /// Bodies made by another module whose lifetime that module owns.
  void AdoptExternalBody(b2Body* body);
  /// A body without Box2D counterpart, simulated by `owner` under `key`.
  void AttachExternal(ExternalBody* owner, uint32_t key);
  bool external() const { return external_; }
  ExternalBody* externalOwner() const { return externalOwner_; }
  uint32_t externalKey() const { return externalKey_; }

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  void CreateBody();
  void DestroyBody();
  void ApplyMass();
  void PullFromTransform(float dt);
  void PushToTransform();

  b2Body* body_ = nullptr;
  bool external_ = false;
  ExternalBody* externalOwner_ = nullptr;
  uint32_t externalKey_ = 0;
  int worldIndex_ = -1;
  Vector2 writtenPos_;
  float writtenAngle_ = 0;
  bool kinematicDriven_ = false;
  Vector2 kinematicVelocity_;
  float kinematicAngularVelocity_ = 0;
  std::vector<Collider2D*> colliders_;
};

}  // namespace lumen
