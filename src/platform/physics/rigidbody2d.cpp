/*
 * Keeps a component's transform and its Box2D body in agreement and passes velocities and forces
 * on in Box2D units. Enabling creates the body and disabling destroys it; around each step the
 * physics world calls PullFromTransform and then PushToTransform. Both compare or record the last
 * written pose, which is how a move made by game code is told from one made by the simulation.
 * Bodies owned by another module skip this life cycle, and those with an external owner forward
 * most calls to it by key.
 */
#include "platform/physics/rigidbody2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/load_check.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_limits.h"

namespace lumen {

LUMEN_COMPONENT(Rigidbody2D) {
  t.Base<Component>();
  t.Field("bodyType", &Rigidbody2D::bodyType);
  t.Field("mass", &Rigidbody2D::mass);
  t.Field("gravityScale", &Rigidbody2D::gravityScale);
  t.Field("linearDrag", &Rigidbody2D::linearDrag);
  t.Field("angularDrag", &Rigidbody2D::angularDrag);
  t.Field("freezeRotation", &Rigidbody2D::freezeRotation);
  t.Field("bullet", &Rigidbody2D::bullet);
}

namespace {
constexpr float S = Physics2D::kMetresPerUnit;

// A pose Box2D can hold: finite and inside the world's coordinate range.
bool InWorld(Vector2 p, float degrees) {
  using ShapeLimits::Coordinate;
  // An empty string means the value was accepted, so the field names are left blank. Degrees share
  // the coordinate limit: 100000 passes, 100001 and NaN do not.
  return Coordinate("", p.x).empty() && Coordinate("", p.y).empty() && Coordinate("", degrees).empty();
}

// Returns the first broken limit, or an empty string. Mass may be zero or negative here, because
// ApplyMass then keeps the mass computed from the shapes.
std::string CheckBody(const Component& c) {
  const auto& rb = static_cast<const Rigidbody2D&>(c);
  using namespace ShapeLimits;
  const Vector3 p = rb.transform()->position();
  for (std::string e : {Coordinate("Rigidbody2D.mass", rb.mass), Coordinate("Rigidbody2D.gravityScale", rb.gravityScale),
                        NonNegative("Rigidbody2D.linearDrag", rb.linearDrag), NonNegative("Rigidbody2D.angularDrag", rb.angularDrag),
                        Coordinate("world position", p.x), Coordinate("world position", p.y),
                        Coordinate("world rotation", rb.transform()->rotationZ())})
    if (!e.empty()) return e;
  return {};
}
// The constant exists for its initialiser, which registers the check during static initialisation.
const bool kBodyChecked = (RegisterLoadCheck("Rigidbody2D", CheckBody), true);
b2BodyType ToB2Type(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
}  // namespace

// Does nothing for a body already lost with its world, since the world's destructor sets body_ to
// null.
Rigidbody2D::~Rigidbody2D() {
  if (body_ && !external_) DestroyBody();
}

void Rigidbody2D::OnEnable() {
  if (!external_) CreateBody();
}

void Rigidbody2D::OnDisable() {
  if (!external_) DestroyBody();
}

// Setting external_ makes OnEnable, OnDisable and the destructor leave the body alone. Call it
// before this component has made a body of its own, as the old pointer is overwritten, not
// destroyed.
void Rigidbody2D::AdoptExternalBody(b2Body* body) {
  external_ = true;
  body_ = body;
}

// With body_ null, calls that are not forwarded fall through: AddTorque and WakeUp do nothing,
// angularVelocity gives 0 and rotation reads the transform.
void Rigidbody2D::AttachExternal(ExternalBody* owner, uint32_t key) {
  external_ = true;
  body_ = nullptr;
  externalOwner_ = owner;
  externalKey_ = key;
}

void Rigidbody2D::CreateBody() {
  if (body_) return;
  PhysicsWorld& w = Instance<PhysicsWorld>::Require();
  Transform* t = transform();
  b2BodyDef def;
  if (InWorld(t->position().xy(), t->rotationZ())) {
    def.position = Physics2D::ToB2(t->position().xy());
    def.angle = t->rotationZ() * Mathf::Deg2Rad;
  } else {
    Log::Error("{}: Rigidbody2D: the object lies outside the world (beyond 1e5 units); its body starts at the origin",
               gameObject()->Path());
  }
  body_ = w.world().CreateBody(&def);
  ApplySettings();
  // Recorded from the transform, so the first PullFromTransform does not take the starting pose
  // for a move.
  writtenPos_ = t->position().xy();
  writtenAngle_ = t->rotationZ();
  w.Register(this);
  // Colliders here and below attach to the nearest enabled body: rebuild them.
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>()) {
    c->Release();
    w.MarkDirty(c);
  }
}

// Forgets the fixtures before Box2D frees them along with the body. Colliders that are still
// enabled are marked dirty, so the next Sync builds them again without this body.
void Rigidbody2D::DestroyBody() {
  PhysicsWorld* w = Instance<PhysicsWorld>::TryGet();
  if (!body_ || !w) return;
  auto attached = std::move(colliders_);
  colliders_.clear();
  for (Collider2D* c : attached) {
    c->ForgetFixtures();
    if (IsAlive(c) && c->isActiveAndEnabled()) w->MarkDirty(c);
  }
  w->world().DestroyBody(body_);
  body_ = nullptr;
  w->Unregister(this);
}

// ApplyMass has to come last: it tests the type set here, and in Box2D changing the type or the
// fixed rotation recomputes the mass from the shapes, which would discard the configured value.
void Rigidbody2D::ApplySettings() {
  if (!body_) return;
  body_->SetType(ToB2Type(bodyType));
  body_->SetGravityScale(gravityScale);
  body_->SetLinearDamping(linearDrag);
  body_->SetAngularDamping(angularDrag);
  body_->SetFixedRotation(freezeRotation);
  body_->SetBullet(bullet);
  ApplyMass();
}

// Starts from the mass the shapes' densities give, then scales the inertia by the same factor as
// the mass. Shapes of 4 kg with inertia 2 and a configured mass of 1 end with inertia 0.5. The
// centre of mass stays where the shapes put it.
void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  if (mass <= 0) return;
  if (md.mass > 0) {
    md.I *= mass / md.mass;
  } else {
    md.I = mass * 0.1f;  // no shapes yet: a small disc's inertia keeps Box2D stable
  }
  md.mass = mass;
  body_->SetMassData(&md);
}

// While a kinematic body is being driven to its transform's pose, Box2D holds a temporary
// velocity; callers get the one they set instead.
Vector2 Rigidbody2D::velocity() const {
  if (externalOwner_) return externalOwner_->ExternalVelocity(externalKey_);
  if (!body_) return {};
  if (kinematicDriven_) return kinematicVelocity_;
  return Physics2D::FromB2(body_->GetLinearVelocity());
}

// The value is also remembered, because PushToTransform restores it after a step in which the body
// was driven.
void Rigidbody2D::SetVelocity(Vector2 v) {
  if (externalOwner_) return externalOwner_->SetExternalVelocity(externalKey_, v);
  kinematicVelocity_ = v;
  if (body_) body_->SetLinearVelocity(Physics2D::ToB2(v));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : 0; }

void Rigidbody2D::SetAngularVelocity(float d) {
  kinematicAngularVelocity_ = d;
  if (body_) body_->SetAngularVelocity(d * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
  if (externalOwner_) return externalOwner_->ExternalPosition(externalKey_);
  return body_ ? Physics2D::FromB2(body_->GetPosition()) : transform()->position().xy();
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform()->rotationZ(); }

// Moves the transform in any case, but the body only if Box2D can hold the position. Recording the
// written position keeps the next PullFromTransform from treating the teleport as a move and, for
// a kinematic body, driving it there by velocity.
void Rigidbody2D::MovePosition(Vector2 p) {
  if (externalOwner_) return externalOwner_->MoveExternal(externalKey_, p);
  Transform* t = transform();
  Vector3 old = t->position();
  t->SetPosition({p.x, p.y, old.z});
  if (body_ && InWorld(p, 0)) {
    body_->SetTransform(Physics2D::ToB2(p), body_->GetAngle());
    body_->SetAwake(true);
    writtenPos_ = t->position().xy();
  }
}

void Rigidbody2D::MoveRotation(float degrees) {
  Transform* t = transform();
  Vector3 e = t->eulerAngles();
  t->SetEulerAngles({e.x, e.y, degrees});
  if (body_) {
    body_->SetTransform(body_->GetPosition(), degrees * Mathf::Deg2Rad);
    body_->SetAwake(true);
    writtenAngle_ = t->rotationZ();
  }
}

void Rigidbody2D::AddForce(Vector2 f, ForceMode2D mode) {
  if (externalOwner_) return externalOwner_->PushExternal(externalKey_, f, mode);
  if (!body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(Physics2D::ToB2(f), true);
  else
    body_->ApplyForceToCenter(Physics2D::ToB2(f), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 f, Vector2 p, ForceMode2D mode) {
  if (externalOwner_) return externalOwner_->PushExternal(externalKey_, f, mode);  // points turn no particle
  if (!body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulse(Physics2D::ToB2(f), Physics2D::ToB2(p), true);
  else
    body_->ApplyForce(Physics2D::ToB2(f), Physics2D::ToB2(p), true);
}

// Torque is force times arm and both lengths scale, so the factor is 4 × 4: a torque of 2 reaches
// Box2D as 32.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque * S * S, true);
  else
    body_->ApplyTorque(torque * S * S, true);
}

bool Rigidbody2D::IsAwake() const {
  if (externalOwner_) return externalOwner_->ExternalInPlay(externalKey_);
  return body_ && body_->IsAwake();
}
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::PullFromTransform(float dt) {
  if (!body_) return;
  Transform* t = transform();
  const Vector2 p = t->position().xy();
  const float a = t->rotationZ();
  // The small tolerances keep rounding in the transform from counting as a move, which would wake
  // a resting body every step.
  const bool moved = std::fabs(p.x - writtenPos_.x) > 1e-6f || std::fabs(p.y - writtenPos_.y) > 1e-6f ||
                     std::fabs(a - writtenAngle_) > 1e-4f;
  if (!moved || !InWorld(p, a)) return;  // a pose Box2D cannot hold is not handed over
  if (bodyType == RigidbodyType2D::Kinematic && dt > 0) {
    // Tweens and routines move kinematic bodies through their transform: reach the target
    // within the step by velocity, so that what they push is pushed, not tunnelled through.
    const Vector2 cur = Physics2D::FromB2(body_->GetPosition());
    // Going from x = 1 to 1.1 in a step of 0.02 s takes 5 units/s, which is 20 m/s in Box2D.
    body_->SetLinearVelocity(Physics2D::ToB2((p - cur) / dt));
    // Takes the shorter way round: from 10 to 350 degrees the body turns by -20, not by 340. The
    // written pose is left as it is, since PushToTransform records it after the step.
    float da = std::remainder(a * Mathf::Deg2Rad - body_->GetAngle(), 2 * Mathf::PI);
    body_->SetAngularVelocity(da / dt);
    kinematicDriven_ = true;
    return;
  }
  // Other body types are teleported. Setting the transform does not wake a sleeping body in Box2D,
  // hence the explicit wake.
  body_->SetTransform(Physics2D::ToB2(p), a * Mathf::Deg2Rad);
  body_->SetAwake(true);
  writtenPos_ = p;
  writtenAngle_ = a;
}

void Rigidbody2D::PushToTransform() {
  if (!body_ || body_->GetType() == b2_staticBody) return;
  // Handled before the sleep test, so that the temporary velocities are replaced by the remembered
  // ones in every case. An undriven sleeping body has not moved and leaves the transform
  // untouched.
  if (kinematicDriven_) {
    kinematicDriven_ = false;
    body_->SetLinearVelocity(Physics2D::ToB2(kinematicVelocity_));
    body_->SetAngularVelocity(kinematicAngularVelocity_ * Mathf::Deg2Rad);
  } else if (!body_->IsAwake()) {
    return;
  }
  Transform* t = transform();
  const b2Vec2 bp = body_->GetPosition();
  const float z = t->position().z;
  t->SetPosition({bp.x / S, bp.y / S, z});
  // With frozen rotation a dynamic body leaves the transform's angle alone, while a kinematic one
  // can still be turned by its driven velocity.
  if (!freezeRotation || bodyType == RigidbodyType2D::Kinematic) {
    Vector3 e = t->eulerAngles();
    t->SetEulerAngles({e.x, e.y, body_->GetAngle() * Mathf::Rad2Deg});
  }
  // Read back from the transform rather than copied from the body, so that any rounding on the way
  // does not look like a move at the next pull.
  writtenPos_ = t->position().xy();
  writtenAngle_ = t->rotationZ();
}

}  // namespace lumen
