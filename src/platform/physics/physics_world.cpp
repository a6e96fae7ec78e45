/*
 * Runs Box2D for the engine: each fixed step brings shapes, bodies and transforms up to date,
 * steps the world and writes the new poses back. Contacts that begin during the step are queued
 * with the ids of their colliders and reach game code in OnAfterFixedStep, once the world is
 * unlocked. Bodies and colliders sit in unordered lists, and each entry knows its own index, so
 * removal is a swap with the last one. Colliders waiting for shapes gather in a dirty list, which
 * Sync empties before the step and BuildNow serves one at a time.
 */
#include "platform/physics/physics_world.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/contact_listener.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"

namespace lumen {

// Box2D calls back from inside Step; we only record there (the world is locked).
struct PhysicsWorld::Listener final : b2ContactListener, b2ContactFilter {
  explicit Listener(PhysicsWorld& w) : world(w) {}
  // Box2D filters carry 16 category bits; our 32 layers are checked against the matrix here.
  // The layer rides in the fixture's category field (read nowhere else once this filter is
  // installed), so the check touches no component memory in the broad phase's hot loop.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    // ApplyFilter stores the layer number itself here, not a one-bit category, so layer 5 reads
    // back as 5. The mask keeps both the row index and the shift within 0 to 31.
    const uint16_t la = a->GetFilterData().categoryBits & 31, lb = b->GetFilterData().categoryBits & 31;
    return (world.layerMasks_[la] >> lb) & 1u;
  }
  void BeginContact(b2Contact* c) override { world.OnBegin(c); }
  void EndContact(b2Contact* c) override { world.OnEnd(c); }
  PhysicsWorld& world;
};

PhysicsWorld::PhysicsWorld() : world_(Physics2D::ToB2({0, -9.81f})), listener_(std::make_unique<Listener>(*this)) {
  world_.SetContactListener(listener_.get());
  world_.SetContactFilter(listener_.get());
  std::fill(std::begin(layerMasks_), std::end(layerMasks_), 0xFFFFFFFFu);
}

PhysicsWorld::~PhysicsWorld() {
  // Components outliving the world (templates) must not touch dead Box2D memory.
  for (Rigidbody2D* rb : bodies_) {
    rb->body_ = nullptr;
    rb->worldIndex_ = -1;
    for (Collider2D* c : rb->colliders_) c->ForgetFixtures();
    rb->colliders_.clear();
  }
  for (Collider2D* c : colliders_) {
    c->ForgetFixtures();
    c->worldIndex_ = -1;
  }
  // listener_ is declared after world_ and so is destroyed before it; clearing both pointers keeps
  // the world from holding dangling ones while it is torn down.
  world_.SetContactListener(nullptr);
  world_.SetContactFilter(nullptr);
}

PhysicsWorld* PhysicsWorld::FindInstance(bool create) {
  Engine* e = Instance<Engine>::TryGet();
  if (PhysicsWorld* w = e ? e->GetSystem<PhysicsWorld>() : nullptr) return w;
  if (!create) return nullptr;
  return static_cast<PhysicsWorld*>(Instance<Engine>::Require().AddSystem(std::make_unique<PhysicsWorld>()));
}

void PhysicsWorld::RemoveHook(PhysicsStepHook* hook) { std::erase(hooks_, hook); }

void PhysicsWorld::Register(Rigidbody2D* rb) {
  if (rb->worldIndex_ >= 0) return;
  rb->worldIndex_ = static_cast<int>(bodies_.size());
  bodies_.push_back(rb);
}

// Fills the gap with the last entry, so the order of bodies_ changes: with three bodies, removing
// index 0 moves the one at 2 to 0. The removed body's index is reset last, because that body may
// itself be the last entry and would otherwise get its old index back.
void PhysicsWorld::Unregister(Rigidbody2D* rb) {
  if (rb->worldIndex_ < 0) return;
  Rigidbody2D* last = bodies_.back();
  bodies_[rb->worldIndex_] = last;
  last->worldIndex_ = rb->worldIndex_;
  bodies_.pop_back();
  rb->worldIndex_ = -1;
}

void PhysicsWorld::Register(Collider2D* c) {
  if (c->worldIndex_ >= 0) return;
  c->worldIndex_ = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
}

void PhysicsWorld::Unregister(Collider2D* c) {
  std::erase(dirty_, c);
  if (c->worldIndex_ < 0) return;
  Collider2D* last = colliders_.back();
  colliders_[c->worldIndex_] = last;
  last->worldIndex_ = c->worldIndex_;
  colliders_.pop_back();
  c->worldIndex_ = -1;
  c->dirty_ = false;
}

// The flag keeps a collider from standing in the list twice. No shape is built here; that waits
// for Sync or BuildNow.
void PhysicsWorld::MarkDirty(Collider2D* c) {
  if (c->dirty_) return;
  c->dirty_ = true;
  dirty_.push_back(c);
}

// Takes the collider off the list first, so the next Sync does not build it a second time. A
// disabled collider loses its pending mark without getting shapes.
void PhysicsWorld::BuildNow(Collider2D* c) {
  if (!c->dirty_) return;
  std::erase(dirty_, c);
  c->dirty_ = false;
  if (c->isActiveAndEnabled()) c->Build();
}

// Writes both halves of the matrix, since ShouldCollide reads just the row of the fixture Box2D
// passes first. Separating layers 2 and 5 clears bit 5 of row 2 and bit 2 of row 5. The filters
// are then applied again, because Box2D does not re-filter existing contacts until their fixtures
// are told to.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  a &= 31;
  b &= 31;
  if (collide) {
    layerMasks_[a] |= 1u << b;
    layerMasks_[b] |= 1u << a;
  } else {
    layerMasks_[a] &= ~(1u << b);
    layerMasks_[b] &= ~(1u << a);
  }
  for (Collider2D* c : colliders_) ApplyFilter(*c);
}

void PhysicsWorld::ApplyFilter(Collider2D& c) const {
  c.layer_ = c.gameObject() ? c.gameObject()->layer & 31 : 0;
  for (b2Fixture* fx : c.fixtures_) {
    fx->SetSensor(c.isTrigger);
    b2Filter f = fx->GetFilterData();
    f.categoryBits = static_cast<uint16_t>(c.layer_);
    fx->SetFilterData(f);  // also re-checks existing contacts
  }
}

Collider2D* PhysicsWorld::ColliderOf(const b2Fixture* f) const {
  auto* c = reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  return IsAlive(c) ? c : nullptr;
}

void PhysicsWorld::Sync() {
  // Bodies of objects destroyed since the last step leave the simulation now, not at frame end.
  for (size_t i = 0; i < bodies_.size();) {
    // The index moves on only when nothing was removed, as a removal puts the former last body in
    // this slot.
    Rigidbody2D* rb = bodies_[i];
    if (!rb->alive() && !rb->external_) {
      rb->DestroyBody();  // unregisters: same index now holds another body
      continue;
    }
    ++i;
  }
  for (size_t i = 0; i < colliders_.size();) {
    Collider2D* c = colliders_[i];
    if (!c->alive()) {
      c->Release();
      Unregister(c);
      continue;
    }
    ++i;
  }
  if (dirty_.empty()) return;
  // Works on a list moved aside, so a collider marked while another is being built joins the fresh
  // list instead of upsetting this loop. Each flag is cleared before Build, so that a mark set
  // during the build is kept for the next Sync.
  auto pending = std::move(dirty_);
  dirty_.clear();
  for (Collider2D* c : pending) {
    c->dirty_ = false;
    if (IsAlive(c) && c->isActiveAndEnabled()) c->Build();
  }
}

// Each stage needs the one before: shapes exist before poses are pulled, poses and velocities are
// in Box2D before Step, and AfterStep hooks run once the transforms hold the new poses.
void PhysicsWorld::OnFixedStep(float dt) {
  Sync();
  for (Rigidbody2D* rb : bodies_) rb->PullFromTransform(dt);
  for (Collider2D* c : colliders_)
    if (c->ownBody_) c->SyncOwnBody();
  for (PhysicsStepHook* h : hooks_) h->BeforeStep(dt);
  world_.Step(dt, velocityIterations, positionIterations);
  for (Rigidbody2D* rb : bodies_) rb->PushToTransform();
  for (PhysicsStepHook* h : hooks_) h->AfterStep(dt);
}

// Gives a pair one key whichever collider comes first: indices 7 and 3, in either order, put 3 in
// the upper half and 7 in the lower.
static uint64_t PairKey(ObjectId a, ObjectId b) {
  uint32_t x = a.index, y = b.index;
  if (x > y) std::swap(x, y);
  return (static_cast<uint64_t>(x) << 32) | y;
}

void PhysicsWorld::OnBegin(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  auto* ca = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
  auto* cb = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
  if (!ca || !cb || ca == cb) return;
  // Chains and other multi-shape colliders begin one Box2D contact per edge: count them so a
  // pair is reported once per beginning of contact.
  if (!ca->singleFixture() || !cb->singleFixture())
    if (pairTouching_[PairKey(ca->id(), cb->id())]++ > 0) return;
  // Deliver resolves the ids, as either collider may be destroyed before then. One sensor is
  // enough to make the pair a trigger, whose geometry stays zero.
  Event e{ca->id(), cb->id(), ca, cb, fa->IsSensor() || fb->IsSensor(), {}, {}, 0, {}};
  if (!e.trigger) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    e.points = contact->GetManifold()->pointCount;
    e.normal = {wm.normal.x, wm.normal.y};
    if (e.points > 0) e.point = Physics2D::FromB2(wm.points[0]);
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    b2Vec2 p = e.points > 0 ? wm.points[0] : ba->GetPosition();
    // Measured at the contact point, so spin counts too. If a rests and that point of b falls at
    // 12 m/s, the event stores (0, -3) world units per second.
    b2Vec2 rv = bb->GetLinearVelocityFromWorldPoint(p) - ba->GetLinearVelocityFromWorldPoint(p);
    e.relVel = Physics2D::FromB2(rv);
  }
  queue_.push_back(std::move(e));
}

// Expects world units, the normal from a to b and the velocity of b minus that of a, matching what
// OnBegin stores. A non-trigger counts as one contact point, so Deliver passes `point` on.
void PhysicsWorld::QueueBegin(Collider2D* a, Collider2D* b, bool trigger, Vector2 point, Vector2 normal, Vector2 rv) {
  if (!a || !b || a == b) return;
  queue_.push_back({a->id(), b->id(), a, b, trigger, point, normal, trigger ? 0 : 1, rv});
}

// Counts a multi-fixture pair back down; at zero the entry goes, and the next touch is reported as
// a new beginning. Nothing is queued for game code when a contact ends.
void PhysicsWorld::OnEnd(b2Contact* contact) {
  auto* ca = reinterpret_cast<Collider2D*>(contact->GetFixtureA()->GetUserData().pointer);
  auto* cb = reinterpret_cast<Collider2D*>(contact->GetFixtureB()->GetUserData().pointer);
  if (!ca || !cb || ca == cb) return;
  if (ca->singleFixture() && cb->singleFixture()) return;
  auto it = pairTouching_.find(PairKey(ca->id(), cb->id()));
  if (it != pairTouching_.end() && --it->second <= 0) pairTouching_.erase(it);
}

namespace {
bool Receives(const GameObject* go) { return go && go->alive() && go->activeInHierarchy(); }

// The listeners of one object as they were when its delivery began. Disabled behaviours hear
// contacts too, as the level scripts expect (a switched-off counter still sees its drops).
void ListenersOf(GameObject* go, std::vector<std::pair<ContactListener*, ObjectId>>& out) {
  out.clear();
  for (const auto& c : go->components()) {
    if (!c->alive()) continue;
    if (auto* l = dynamic_cast<ContactListener*>(c.get())) out.emplace_back(l, c->id());
  }
}
}  // namespace

void PhysicsWorld::Deliver(const Event& e) {
  auto* ca = static_cast<Collider2D*>(ObjectRegistry::Lookup(e.a));
  auto* cb = static_cast<Collider2D*>(ObjectRegistry::Lookup(e.b));
  if (!ca || !cb) return;
  GameObject* ga = ca->gameObject();
  GameObject* gb = cb->gameObject();
  auto inPlay = [&](const Collider2D* c) {
    const Rigidbody2D* rb = c->attachedRigidbody();
    return !rb || !rb->externalOwner() || rb->externalOwner()->ExternalInPlay(rb->externalKey());
  };
  // Asked again before every callback, since a listener may destroy or deactivate either object;
  // the rest of the event is then dropped, for both sides. The id lookups come first, so a
  // vanished collider ends the test before its pointer is used.
  auto still = [&] {
    return ObjectRegistry::Lookup(e.a) && ObjectRegistry::Lookup(e.b) && Receives(ga) && Receives(gb) && inPlay(ca) &&
           inPlay(cb);
  };
  if (!still()) return;
  for (int side = 0; side < 2; ++side) {
    GameObject* self = side == 0 ? ga : gb;
    Collider2D* own = side == 0 ? ca : cb;
    Collider2D* other = side == 0 ? cb : ca;
    Collision2D col;
    if (!e.trigger) {
      col.collider = other;
      col.otherCollider = own;
      col.rigidbody = other->attachedRigidbody();
      col.gameObject = other->gameObject();
      col.transform = col.gameObject->transform();
      // Each side gets the other's motion relative to itself: if b falls at 3 units/s onto a
      // resting a, a receives (0, -3) and b receives (0, 3). The normal is flipped likewise and
      // points from the listener's collider to the other.
      col.relativeVelocity = side == 0 ? e.relVel : -e.relVel;
      if (e.points > 0) col.contacts.push_back({e.point, side == 0 ? e.normal : -e.normal});
      if (const Rigidbody2D* rb = col.rigidbody; rb && rb->externalOwner())
        col.particle = rb->externalOwner()->ExternalHandle(rb->externalKey());
    }
    ListenersOf(self, scratch_);  // delivery never nests (see OnAfterFixedStep)
    for (auto& [listener, id] : scratch_) {
      if (!still()) return;
      if (!ObjectRegistry::Lookup(id)) continue;
      if (e.trigger)
        listener->OnTriggerEnter2D(other);
      else
        listener->OnCollisionEnter2D(col);
    }
  }
}

// The queue is moved aside first, so contacts added by callbacks wait for a later call. A nested
// call returns at once, which keeps scratch_ from being overwritten while Deliver loops over it.
void PhysicsWorld::OnAfterFixedStep() {
  if (delivering_ || queue_.empty()) return;
  delivering_ = true;
  auto events = std::move(queue_);
  queue_.clear();
  for (const Event& e : events) Deliver(e);
  delivering_ = false;
}

}  // namespace lumen
