#pragma once
// Base of every 2D collider. A collider attaches to the nearest enabled Rigidbody2D on its object
// or an ancestor; without one it gets a static body of its own. Shapes are built lazily by the
// physics world (before each step and each query) from the collider's fields.
#include <box2d/b2_math.h>

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace lumen {

class Rigidbody2D;
class PhysicsWorld;

class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;

  /// Shape offset in the object's local units.
  Vector2 offset;
  bool isTrigger = false;
  float friction = 0.4f;
  float bounciness = 0;
  /// Relative density: spreads the body's mass over its colliders.
  float density = 1;

  /// The body this collider is attached to, or null (own static body or not built).
  Rigidbody2D* attachedRigidbody() const;
  /// True when the world point lies inside one of this collider's shapes.
  bool OverlapPoint(Vector2 worldPoint) const;
  /// Rebuilds the shapes from the fields (after changing them from code).
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;

  /// Marks the collider as the shape of a body another module simulates: it builds nothing in
  /// Box2D and reports `rb` as its body. Call before the object is activated.
  void SetExternal(Rigidbody2D* rb);
  bool external() const { return external_; }

  b2Body* body() const { return body_; }
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  /// Colliders with one fixture skip the pair bookkeeping of multi-shape colliders.
  uint64_t creationOrder() const { return order_; }
  bool singleFixture() const { return fixtures_.size() == 1 && !multiShape_; }

 protected:
  /// Maps the collider's local points into the body's frame, in metres.
  struct ShapeFrame {
    Vector2 scale{1, 1};
    float rotation = 0;  // radians, collider relative to body
    b2Vec2 origin{0, 0};
    b2Vec2 Map(Vector2 local) const;
    float ScaleLength(float units) const;
  };
  /// Adds this collider's shapes through AddFixture.
  virtual void BuildShapes(const ShapeFrame& frame) = 0;
  /// Colliders whose fixture set changes over time (destructible sprites).
  void SetMultiShape() { multiShape_ = true; }
  b2Fixture* AddFixture(const b2Shape& shape);
  void RemoveFixture(b2Fixture* fixture);
  const ShapeFrame& frame() const { return frame_; }

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  void Build();
  void Release();          // destroys fixtures (and the own body)
  void ForgetFixtures();   // the body went away with its fixtures
  void SyncOwnBody();

  b2Body* body_ = nullptr;
  bool ownBody_ = false;
  Rigidbody2D* rigidbody_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  ShapeFrame frame_;
  bool dirty_ = false;
  bool multiShape_ = false;
  bool external_ = false;
  bool refusedLogged_ = false;  // one error per run of bad values, not one per rebuild
  int worldIndex_ = -1;
  int layer_ = 0;
  Vector2 writtenPos_;
  float writtenAngle_ = 0;
  uint64_t order_ = 0;  // creation order for queries
};

}  // namespace lumen
