/*
 * Turns a collider's fields and transform into Box2D fixtures and takes them down again. Enabling
 * only registers the collider and marks it dirty; the later Build call releases the old fixtures,
 * checks the values, picks a body, computes the frame and lets BuildShapes add fixtures through
 * AddFixture. Release is the way back, used by rebuilding, disabling and destruction. External
 * colliders bypass registration, marking and release.
 */
#include "platform/physics/collider2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/load_check.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/shape_limits.h"

namespace lumen {

LUMEN_COMPONENT(Collider2D) {
  t.Base<Behaviour>();
  t.Field("offset", &Collider2D::offset);
  t.Field("isTrigger", &Collider2D::isTrigger);
  t.Field("friction", &Collider2D::friction);
  t.Field("bounciness", &Collider2D::bounciness);
  t.Field("density", &Collider2D::density);
}

namespace {
// The collider's own fields and the pose its object gives it; each shape type adds its own.
std::string CheckCollider(const Component& c) {
  const auto& col = static_cast<const Collider2D&>(c);
  using namespace ShapeLimits;
  for (std::string e : {Coordinate("Collider2D.offset", col.offset.x), Coordinate("Collider2D.offset", col.offset.y),
                        NonNegative("Collider2D.density", col.density), NonNegative("Collider2D.friction", col.friction),
                        NonNegative("Collider2D.bounciness", col.bounciness)})
    if (!e.empty()) return e;
  const Transform* t = col.transform();
  // The world pose is checked as well as the fields, because Build passes it to Box2D; a parent's
  // scale or position can therefore fail the collider.
  const Vector3 p = t->position(), s = t->lossyScale();
  for (std::string e : {Coordinate("world position", p.x), Coordinate("world position", p.y),
                        Coordinate("world scale", s.x), Coordinate("world scale", s.y),
                        Coordinate("world rotation", t->rotationZ())})
    if (!e.empty()) return e;
  return {};
}
// The comma expression makes the registration an initialiser, so it runs during static
// initialisation.
const bool kColliderChecked = (RegisterLoadCheck("Collider2D", CheckCollider), true);
}  // namespace

// Scales, then rotates, then converts to metres; origin is already in metres and is added last.
// With scale (2, 1) and a quarter turn, local (1, 0) becomes (2, 0), then (0, 2) units from the
// origin. The collider's offset is not applied here.
b2Vec2 Collider2D::ShapeFrame::Map(Vector2 local) const {
  const float x = local.x * scale.x, y = local.y * scale.y;
  const float c = std::cos(rotation), s = std::sin(rotation);
  return {origin.x + (c * x - s * y) * Physics2D::kMetresPerUnit, origin.y + (s * x + c * y) * Physics2D::kMetresPerUnit};
}

// Absolute values keep a mirrored object's length positive: 0.5 units under scale (-3, 2) gives
// 1.5 units, then metres.
float Collider2D::ShapeFrame::ScaleLength(float units) const {
  return units * std::max(std::fabs(scale.x), std::fabs(scale.y)) * Physics2D::kMetresPerUnit;
}

// Covers a collider that is still registered or built when destroyed. TryGet is used because the
// physics world may already be gone.
Collider2D::~Collider2D() {
  if (worldIndex_ >= 0 || body_) {
    Release();
    if (PhysicsWorld* w = Instance<PhysicsWorld>::TryGet()) w->Unregister(this);
  }
}

// Must precede OnEnable, whose early return on external_ is what keeps the collider out of the
// physics world.
void Collider2D::SetExternal(Rigidbody2D* rb) {
  external_ = true;
  rigidbody_ = rb;
}

void Collider2D::OnEnable() {
  if (external_) return;
  PhysicsWorld& w = Instance<PhysicsWorld>::Require();
  // Zero means not yet numbered, so a collider that is disabled and enabled again keeps its first
  // place in the order.
  if (order_ == 0) order_ = w.NextOrder();
  w.Register(this);
  w.MarkDirty(this);
}

void Collider2D::OnDisable() {
  if (external_) return;
  Release();
  if (PhysicsWorld* w = Instance<PhysicsWorld>::TryGet()) w->Unregister(this);
}

void Collider2D::Refresh() {
  if (external_ || !isActiveAndEnabled()) return;
  Instance<PhysicsWorld>::Require().MarkDirty(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // A pending rebuild may change the body, so it is carried out before answering.
  if (dirty_) Instance<PhysicsWorld>::Require().Sync();
  return ownBody_ ? nullptr : rigidbody_;
}

bool Collider2D::OverlapPoint(Vector2 p) const {
  if (dirty_) Instance<PhysicsWorld>::Require().Sync();
  const b2Vec2 q = Physics2D::ToB2(p);
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(q)) return true;
  return false;
}

void Collider2D::Build() {
  // Releasing first means a refused rebuild leaves no stale fixtures behind.
  Release();
  // Values Box2D would assert on build nothing: the collider is left without shapes.
  if (std::string error = CheckLoaded(*this); !error.empty()) {
    if (!refusedLogged_) Log::Error("{}: {}; the collider has no shape", gameObject()->Path(), error);
    refusedLogged_ = true;
    return;
  }
  refusedLogged_ = false;
  PhysicsWorld& w = Instance<PhysicsWorld>::Require();
  Rigidbody2D* rb = nullptr;
  // Searches this object first, then its ancestors. A Rigidbody2D without a Box2D body is passed
  // over, as is a non-external one on an inactive object.
  for (GameObject* o = gameObject(); o && !rb; o = o->parent()) {
    for (Rigidbody2D* r : o->GetComponents<Rigidbody2D>())
      if (r->body() && (r->external() || r->gameObject()->activeInHierarchy())) {
        rb = r;
        break;
      }
  }
  Transform* t = transform();
  const Vector3 ls = t->lossyScale();
  frame_.scale = {ls.x, ls.y};
  if (rb) {
    // Shapes live in the body's frame: the collider's pose relative to the body's object.
    body_ = rb->body();
    rigidbody_ = rb;
    ownBody_ = false;
    Transform* bt = rb->transform();
    const Vector2 d = t->position().xy() - bt->position().xy();
    const float ba = bt->rotationZ() * Mathf::Deg2Rad;
    // Turns the world offset back by the body's angle. For a body at the origin rotated 90 degrees
    // and a collider at (0, 2), this gives (2, 0) in the body's frame.
    const float c = std::cos(-ba), s = std::sin(-ba);
    frame_.origin = Physics2D::ToB2({c * d.x - s * d.y, s * d.x + c * d.y});
    frame_.rotation = t->rotationZ() * Mathf::Deg2Rad - ba;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = Physics2D::ToB2(t->position().xy());
    def.angle = t->rotationZ() * Mathf::Deg2Rad;
    body_ = w.world().CreateBody(&def);
    ownBody_ = true;
    rigidbody_ = nullptr;
    // The static body already stands at the collider's pose, so the frame adds no shift or turn.
    // The written pose is the baseline SyncOwnBody compares with.
    frame_.origin = {0, 0};
    frame_.rotation = 0;
    writtenPos_ = t->position().xy();
    writtenAngle_ = t->rotationZ();
  }
  // Set before BuildShapes because AddFixture copies it into each filter; the mask keeps it within
  // 0 to 31.
  layer_ = gameObject()->layer & 31;
  BuildShapes(frame_);
  if (rb) {
    if (std::find(rb->colliders_.begin(), rb->colliders_.end(), this) == rb->colliders_.end())
      rb->colliders_.push_back(this);
    rb->ApplyMass();
  }
}

// Box2D clones the shape, so callers may pass a temporary. The user data leads from a fixture back
// to its collider, and categoryBits carries the layer number itself, not a bit for it.
b2Fixture* Collider2D::AddFixture(const b2Shape& shape) {
  if (!body_) return nullptr;
  b2FixtureDef def;
  def.shape = &shape;
  def.density = density;
  def.friction = friction;
  def.restitution = bounciness;
  def.isSensor = isTrigger;
  def.filter.categoryBits = static_cast<uint16_t>(layer_);  // see PhysicsWorld's contact filter
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  b2Fixture* f = body_->CreateFixture(&def);
  fixtures_.push_back(f);
  return f;
}

void Collider2D::RemoveFixture(b2Fixture* f) {
  auto it = std::find(fixtures_.begin(), fixtures_.end(), f);
  if (it == fixtures_.end()) return;
  fixtures_.erase(it);
  if (body_) body_->DestroyFixture(f);
}

// Without a world or body there is nothing to destroy, so only the pointers are dropped.
// Destroying an own body takes its fixtures along; on a shared body they go one by one, and the
// collider leaves the list before ApplyMass runs.
void Collider2D::Release() {
  if (external_) return;
  PhysicsWorld* w = Instance<PhysicsWorld>::TryGet();
  if (!w || !body_) {
    ForgetFixtures();
    return;
  }
  if (ownBody_) {
    w->world().DestroyBody(body_);
  } else {
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    if (rigidbody_) {
      std::erase(rigidbody_->colliders_, this);
      if (IsAlive(rigidbody_)) rigidbody_->ApplyMass();
    }
  }
  ForgetFixtures();
}

void Collider2D::ForgetFixtures() {
  if (external_) return;
  fixtures_.clear();
  body_ = nullptr;
  rigidbody_ = nullptr;
  ownBody_ = false;
}

// Moves the static body without rebuilding fixtures; scale changes are not noticed here. Call it
// only for a collider with its own body: ownBody_ is not tested, and an attached collider would
// move its Rigidbody2D's body.
void Collider2D::SyncOwnBody() {
  if (!body_) return;
  Transform* t = transform();
  const Vector2 p = t->position().xy();
  const float a = t->rotationZ();
  if (!ShapeLimits::Coordinate("", p.x).empty() || !ShapeLimits::Coordinate("", p.y).empty() ||
      !ShapeLimits::Coordinate("", a).empty())
    return;  // moved out of the world: Box2D keeps the last pose it could hold
  // Compares with the last written pose, not the last seen one, so tiny moves add up until they
  // pass the tolerance.
  if (std::fabs(p.x - writtenPos_.x) > 1e-6f || std::fabs(p.y - writtenPos_.y) > 1e-6f ||
      std::fabs(a - writtenAngle_) > 1e-4f) {
    body_->SetTransform(Physics2D::ToB2(p), a * Mathf::Deg2Rad);
    writtenPos_ = p;
    writtenAngle_ = a;
  }
}

}  // namespace lumen
