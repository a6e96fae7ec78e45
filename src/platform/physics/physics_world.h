#pragma once
// The Box2D world of the running engine, plugged into the frame as an EngineSystem: OnFixedStep
// syncs moved transforms into bodies, steps Box2D and writes bodies back; OnAfterFixedStep
// delivers the begin-contacts queued during the step. Main thread only.
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/instance.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace lumen {

class Collider2D;
class ContactListener;
class Rigidbody2D;

/// A module that owns bodies of its own (liquid) hooks into the step through this.
class PhysicsStepHook {
 public:
  virtual ~PhysicsStepHook() = default;
  virtual void BeforeStep(float /*dt*/) {}
  virtual void AfterStep(float /*dt*/) {}
};

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;


  b2World& world() { return world_; }
  int velocityIterations = 8;
  int positionIterations = 3;

  void OnFixedStep(float dt) override;
  void OnAfterFixedStep() override;

  /// Builds pending colliders and drops bodies of destroyed objects (queries call it too).
  void Sync();

  void AddHook(PhysicsStepHook* hook) { hooks_.push_back(hook); }
  void RemoveHook(PhysicsStepHook* hook);

  /// Layer rows of the collision matrix: bit b of mask[a] set when layers a and b collide.
  uint32_t layerMask(int layer) const { return layerMasks_[layer & 31]; }
  void SetLayerCollision(int a, int b, bool collide);
  /// Applies the collider's layer and trigger flag to its fixtures.
  void ApplyFilter(Collider2D& c) const;

  Collider2D* ColliderOf(const b2Fixture* f) const;
  /// Queues a begin notice found by a module that simulates bodies itself (liquid particles),
  /// delivered with the step's other notices. A side whose body has left play by then (its
  /// ExternalBody says so) hears nothing and is not heard of.
  void QueueBegin(Collider2D* a, Collider2D* b, bool trigger, Vector2 point, Vector2 normal, Vector2 relativeVelocity);
  size_t pendingContacts() const { return queue_.size(); }
  uint64_t NextOrder() { return ++order_; }

  // Registration by the components.
  void Register(Rigidbody2D* rb);
  void Unregister(Rigidbody2D* rb);
  void Register(Collider2D* c);
  void Unregister(Collider2D* c);
  void MarkDirty(Collider2D* c);
  /// Builds a pending collider at once (a module that needs its mass before the next step).
  void BuildNow(Collider2D* c);

 private:
  // The running engine's world; `create` adds it on first use.
  friend class Instance<PhysicsWorld>;
  static PhysicsWorld* FindInstance(bool create);
  struct Listener;
  struct Event {
    ObjectId a, b;  // colliders
    Collider2D* ca;
    Collider2D* cb;
    bool trigger;
    Vector2 point, normal;  // normal from a to b
    int points;
    Vector2 relVel;  // b minus a
  };
  void OnBegin(b2Contact* contact);
  void OnEnd(b2Contact* contact);
  void Deliver(const Event& e);

  b2World world_;
  std::unique_ptr<Listener> listener_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Collider2D*> dirty_;
  std::vector<PhysicsStepHook*> hooks_;
  std::vector<Event> queue_;
  std::vector<std::pair<ContactListener*, ObjectId>> scratch_;
  std::unordered_map<uint64_t, int> pairTouching_;  // multi-fixture collider pairs
  uint32_t layerMasks_[32];
  uint64_t order_ = 0;
  bool delivering_ = false;
};

}  // namespace lumen
