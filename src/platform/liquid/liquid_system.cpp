/*
 * Keeps one particle system per scene and ties three views of a particle together: its game
 * object, its slot in the solver, and the external body that physics code addresses by that slot.
 * Emit takes an object from the pool or builds one, and enabling it adds it to the solver.
 * BeforeStep retires expired particles and passes moves made by game code to the solver; AfterStep
 * runs the solver, copies positions back to the transforms and queues contact notices. Leaving
 * play frees the slot but keeps the object for reuse.
 */
#include "platform/liquid/liquid_system.h"

#include <algorithm>
#include <map>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/liquid/liquid_particle.h"
#include "platform/liquid/liquid_source.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/contact_listener.h"
#include "platform/physics/physics2d.h"

namespace lumen {

namespace {
// Holds the engine's liquid systems (one per scene) and steps them with the physics world.
class LiquidScenes final : public EngineSystem, public PhysicsStepHook {
 public:
  // The first call creates the holder and hooks it into the physics world, so a game without
  // liquid pays nothing per step. Both the engine and the physics world must exist by then.
  static LiquidScenes& Get() {
    Engine& e = Instance<Engine>::Require();
    if (auto* m = e.GetSystem<LiquidScenes>()) return *m;
    auto* m = static_cast<LiquidScenes*>(e.AddSystem(std::make_unique<LiquidScenes>()));
    Instance<PhysicsWorld>::Require().AddHook(m);
    return *m;
  }
  // Looks without creating, and gives null when there is no engine or no liquid has been used yet.
  static LiquidScenes* TryGet() {
    Engine* e = Instance<Engine>::TryGet();
    return e ? e->GetSystem<LiquidScenes>() : nullptr;
  }
  void BeforeStep(float dt) override {
    for (auto& [h, s] : systems) s->BeforeStep(dt);
  }
  void AfterStep(float dt) override {
    for (auto& [h, s] : systems) s->AfterStep(dt);
  }
  // A system whose scene went away (its container with it) is dropped once its particles are.
  void OnFrameEnd() override {
    // erase returns the next iterator, so the loop advances by itself only when nothing was
    // removed.
    for (auto it = systems.begin(); it != systems.end();) {
      if (!it->second->alive())
        it = systems.erase(it);
      else
        ++it;
    }
  }
  std::map<int, std::unique_ptr<LiquidSystem>> systems;
};

bool HasListeners(const GameObject* go) {
  for (const auto& c : go->components())
    if (c->alive() && dynamic_cast<const ContactListener*>(c.get())) return true;
  return false;
}
}  // namespace

LiquidSystem::LiquidSystem(int sceneHandle) : sceneHandle_(sceneHandle) { solver_.SetScale(Physics2D::kMetresPerUnit); }

// Walks a copy because OnParticleDestroyed removes each particle from all_ as it goes.
LiquidSystem::~LiquidSystem() {
  // Particles of a scene going away may outlive this system until the frame's end: they
  // forget the system now.
  for (LiquidParticle* p : std::vector<LiquidParticle*>(all_)) OnParticleDestroyed(p);
}

// Either one is enough: a system with an empty container can still emit, and one whose container
// is gone still has particles to step.
bool LiquidSystem::alive() const { return ObjectRegistry::Lookup(containerId_) != nullptr || solver_.count() > 0; }

LiquidSystem& LiquidSystem::For(Scene* scene) {
  if (!scene) scene = Scenes().GetActiveScene();
  if (!scene) scene = Scenes().EnsureScene();
  LiquidScenes& m = LiquidScenes::Get();
  auto& slot = m.systems[scene->handle()];
  // The container is looked up by id, since the pointer may dangle once the object is destroyed.
  // If it is gone, a fresh system replaces the old one, whose destructor detaches the particles it
  // still had.
  if (!slot || !ObjectRegistry::Lookup(slot->containerId_)) {
    slot = std::make_unique<LiquidSystem>(scene->handle());
    // A root of the source's scene, so the particles unload with it. It is made under an
    // existing root (Create only places roots in the active scene) and lifted to the top with
    // an identity transform: particle transforms are then world positions.
    std::vector<GameObject*> roots = scene->GetRootGameObjects();
    Transform* parent = roots.empty() ? nullptr : roots.front()->transform();
    slot->container_ = GameObject::Create("LiquidParticles", parent);
    slot->container_->transform()->SetParent(nullptr, false);
    slot->containerId_ = slot->container_->id();
  }
  return *slot;
}

std::vector<LiquidSystem*> LiquidSystem::All() {
  std::vector<LiquidSystem*> out;
  if (LiquidScenes* m = LiquidScenes::TryGet())
    for (auto& [h, s] : m->systems) out.push_back(s.get());
  return out;
}

LiquidParticle* LiquidSystem::Create(LiquidSource& source) {
  // Built inactive so the body and collider are handed to the solver before anything wakes.
  GameObject* go = GameObject::Create("LiquidParticle", container_->transform());
  go->SetActive(false);
  auto* rb = go->AddComponent<Rigidbody2D>();
  auto* col = go->AddComponent<CircleCollider2D>();
  auto* p = go->AddComponent<LiquidParticle>();
  rb->freezeRotation = true;
  // kNone marks the body as belonging to this system but holding no slot yet; OnParticleEnabled
  // attaches it again with the real one.
  rb->AttachExternal(this, LiquidSolver::kNone);
  col->SetExternal(rb);
  col->radius = source.particleRadius;
  col->friction = 0;
  p->system_ = this;
  p->body_ = rb;
  p->collider_ = col;
  // The particle remembers its place in all_, so it can be removed later without a search.
  p->allIndex_ = static_cast<int>(all_.size());
  all_.push_back(p);
  ++created_;
  return p;
}

LiquidParticle* LiquidSystem::Emit(LiquidSource& source, Vector2 position, Vector2 velocity) {
  // The limit is tested here as well as in EmitOne, so live_ stays within it for any caller.
  if (source.live_ >= source.particleLimit || !ObjectRegistry::Lookup(containerId_)) return nullptr;
  if (!radiusSet_) {
    // The first source sets the grid; particles keep their own radius for walls and drawing.
    solver_.SetRadius(source.particleRadius);
    radiusSet_ = true;
  }
  LiquidParticle* p = nullptr;
  if (!pool_.empty()) {
    p = pool_.back();
    pool_.pop_back();
  } else {
    p = Create(source);
  }
  GameObject* go = p->gameObject();
  go->tag = source.particleTag;
  go->layer = source.gameObject()->layer;
  // Infinity stays infinite when BeforeStep subtracts the step, so such a particle does not
  // expire.
  p->lifetime = source.lifetime > 0 ? source.lifetime : std::numeric_limits<float>::infinity();
  p->isActive = true;
  p->color = source.fillColor;
  p->highDensity_ = p->frozen_ = false;
  p->glow_ = true;
  p->source_ = source.id();
  p->launch_ = velocity;
  // Counted once here and given back once, in Recycle or OnParticleDestroyed; both clear source_
  // so that the other cannot count it again.
  ++source.live_;
  // A pooled particle may last have served a source with another radius, and OnParticleEnabled
  // reads the radius from the collider, so this must come before SetActive.
  static_cast<CircleCollider2D*>(p->collider_)->radius = source.particleRadius;
  go->transform()->SetLocalPosition({position.x, position.y, 0});
  go->SetActive(true);  // OnParticleEnabled puts it into play
  return p;
}

// Pair notices are requested only while the source has an onCollision listener. The result is a
// snapshot, taken on entering play and again by RefreshFlags.
uint8_t LiquidSystem::FlagsOf(const LiquidParticle* p) const {
  uint8_t f = 0;
  if (p->frozen_) f |= LiquidSolver::kFrozen;
  if (p->highDensity_) f |= LiquidSolver::kHeavy;
  if (p->glow_) f |= LiquidSolver::kGlow;
  const LiquidSource* s = p->source();
  if (s && !s->onCollision.empty()) f |= LiquidSolver::kNotices;
  return f;
}

void LiquidSystem::OnParticleEnabled(LiquidParticle* p) {
  // Already in play: adding it again would leave a second solver particle with no owner.
  if (p->slot_ >= 0) return;
  // A particle moved while out of play (a tube's exit) starts where its transform is.
  const LiquidSource* s = p->source();
  LiquidSolver::Init in;
  in.position = p->transform()->position().xy();
  in.velocity = p->launch_;
  in.radius = static_cast<CircleCollider2D*>(p->collider_)->radius;
  in.color = p->color;
  in.kind = s ? s->liquid : LiquidKind::Water;
  in.flags = FlagsOf(p);
  // Keeps the layer within the 32 rows of the collision matrix: 31 stays 31, 32 wraps to 0.
  in.layer = static_cast<uint8_t>(p->gameObject()->layer & 31);
  // The launch velocity is used once; a particle disabled and enabled again without a new Emit
  // starts at rest.
  p->launch_ = {};
  const uint32_t slot = solver_.Add(in);
  // Both tables are indexed by solver slot and grow together; unused entries are null, which the
  // step loops skip.
  if (bySlot_.size() <= slot) {
    bySlot_.resize(slot + 1, nullptr);
    transforms_.resize(slot + 1, nullptr);
  }
  bySlot_[slot] = p;
  transforms_[slot] = p->transform();
  p->slot_ = static_cast<int>(slot);
  p->body_->AttachExternal(this, slot);
  p->transform()->SetLocalPosition({in.position.x, in.position.y, 0});
}

// Can be called repeatedly: slot_ is -1 after the first time. The solver may give the slot to
// another particle, so the tables and the body must let go of it here.
void LiquidSystem::RemoveLive(LiquidParticle* p) {
  if (p->slot_ < 0) return;
  const auto slot = static_cast<uint32_t>(p->slot_);
  solver_.Remove(slot);
  bySlot_[slot] = nullptr;
  transforms_[slot] = nullptr;
  p->slot_ = -1;
  if (p->body_) p->body_->AttachExternal(this, LiquidSolver::kNone);
}

void LiquidSystem::OnParticleDisabled(LiquidParticle* p) { RemoveLive(p); }

void LiquidSystem::Recycle(LiquidParticle* p) {
  if (!p || p->system_ != this) return;
  // A second entry in the pool would let two later emissions share one object.
  if (std::find(pool_.begin(), pool_.end(), p) != pool_.end()) return;
  if (LiquidSource* s = p->source()) --s->live_;
  p->source_ = {};
  p->isActive = false;
  // source_ and isActive are cleared and the particle is pooled before SetActive runs, so
  // callbacks it triggers already see it out of play. The RemoveLive after it does nothing if the
  // disable callback has already freed the slot.
  pool_.push_back(p);
  p->gameObject()->SetActive(false);  // OnParticleDisabled takes it out of the step
  RemoveLive(p);
}

void LiquidSystem::OnParticleDestroyed(LiquidParticle* p) {
  if (p->system_ != this) return;
  RemoveLive(p);
  std::erase(pool_, p);
  if (LiquidSource* s = p->source()) --s->live_;
  p->source_ = {};
  p->system_ = nullptr;
  if (p->allIndex_ >= 0) {
    // Fills the gap with the last entry: removing index 1 of 5 moves entry 4 to index 1 and
    // updates its allIndex_. If p is itself the last, this changes nothing, and its index is reset
    // below.
    all_[p->allIndex_] = all_.back();
    all_[p->allIndex_]->allIndex_ = p->allIndex_;
    all_.pop_back();
    p->allIndex_ = -1;
  }
  if (p->body_ && IsAlive(p->body_)) p->body_->AttachExternal(nullptr, LiquidSolver::kNone);
  p->body_ = nullptr;
}

void LiquidSystem::RefreshFlags(LiquidParticle* p) {
  if (p->slot_ >= 0) solver_.SetFlags(static_cast<uint32_t>(p->slot_), FlagsOf(p));
}

// The serial tells apart particles that held the same slot in turn, so an old handle gives null
// instead of the slot's new owner.
LiquidParticle* LiquidSystem::Resolve(ParticleHandle h) const {
  if (!h || !solver_.live(h.slot) || solver_.serial(h.slot) != h.serial) return nullptr;
  return AtSlot(h.slot);
}

Vector2 LiquidSystem::Position(ParticleHandle h) const { return Resolve(h) ? solver_.position(h.slot) : Vector2{}; }
Vector2 LiquidSystem::Velocity(ParticleHandle h) const { return Resolve(h) ? solver_.velocity(h.slot) : Vector2{}; }

bool LiquidSystem::ExternalInPlay(uint32_t key) const {
  const LiquidParticle* p = AtSlot(key);
  return p && p->alive() && p->isActive && p->lifetime > 0;
}

Vector2 LiquidSystem::ExternalPosition(uint32_t key) const {
  if (solver_.live(key)) return solver_.position(key);
  const LiquidParticle* p = AtSlot(key);
  return p ? p->transform()->position().xy() : Vector2{};
}

Vector2 LiquidSystem::ExternalVelocity(uint32_t key) const { return solver_.velocity(key); }

void LiquidSystem::SetExternalVelocity(uint32_t key, Vector2 v) { solver_.SetVelocity(key, v); }

void LiquidSystem::MoveExternal(uint32_t key, Vector2 p) {
  // Both copies must change. If only the solver's did, BeforeStep would take the old transform for
  // a move by game code and put the particle back.
  solver_.SetPosition(key, p);
  if (Transform* t = key < transforms_.size() ? transforms_[key] : nullptr) t->SetLocalPosition({p.x, p.y, 0});
}

void LiquidSystem::PushExternal(uint32_t key, Vector2 f, ForceMode2D mode) {
  if (!solver_.live(key)) return;
  // World-unit momentum over a mass in kilograms gives world units per second.
  const float dt = mode == ForceMode2D::Impulse ? 1.0f : Time::fixedDeltaTime();
  // For a mass of 0.5, an impulse of 2 adds 4 units per second; a force of 2 over a 0.02 s step
  // adds 0.08.
  solver_.AddVelocity(key, f * (dt / solver_.mass(key)));
}

void LiquidSystem::BeforeStep(float dt) {
  // In slot order: the particle objects, their transforms and the slot arrays then lie
  // roughly in the order they were made, not scattered as in grid order.
  for (uint32_t slot = 0; slot < bySlot_.size(); ++slot) {
    LiquidParticle* p = bySlot_[slot];
    if (!p) continue;
    if (slot + 8 < bySlot_.size()) {
      __builtin_prefetch(bySlot_[slot + 8]);
      __builtin_prefetch(transforms_[slot + 8]);
    }
    if (!p->alive()) {
      // Destroyed by game code: out of the simulation now; the object goes at frame end.
      RemoveLive(p);
      continue;
    }
    if (!p->isActive || p->lifetime <= 0) {
      Recycle(p);
      continue;
    }
    // Lifetime is tested before it is reduced, so a particle that reaches zero here still takes
    // this step and is recycled at the next one.
    p->lifetime -= dt;
    solver_.SetColor(slot, p->color);
    // Game code may have moved the object itself.
    const Vector3 t = transforms_[slot]->localPosition();
    const Vector2 at = solver_.position(slot);
    // AfterStep left the transform equal to the solver's position, so a larger difference means
    // something else moved the object. The tolerance keeps rounding from counting as a move.
    if (std::fabs(t.x - at.x) > 1e-5f || std::fabs(t.y - at.y) > 1e-5f) solver_.SetPosition(slot, {t.x, t.y});
  }
}

void LiquidSystem::AfterStep(float dt) {
  if (solver_.count() == 0) return;
  PhysicsWorld& world = Instance<PhysicsWorld>::Require();
  uint32_t masks[32];
  for (int l = 0; l < 32; ++l) masks[l] = world.layerMask(l);
  solver_.Step(dt, Physics2D::gravity(), &world.world(), masks);
  // Written back before the notices are queued, so transforms and solver agree on the positions
  // used there.
  for (uint32_t slot = 0; slot < transforms_.size(); ++slot)
    if (Transform* t = transforms_[slot]) {
      const Vector2 at = solver_.position(slot);
      t->SetLocalPosition({at.x, at.y, 0});
    }
  QueueNotices();
}

void LiquidSystem::QueueNotices() {
  PhysicsWorld& world = Instance<PhysicsWorld>::Require();
  for (const LiquidSolver::FixtureTouch& t : solver_.fixtureTouches()) {
    LiquidParticle* p = AtSlot(t.slot);
    Collider2D* other = world.ColliderOf(t.fixture);
    if (!p || !other || !other->gameObject()) continue;
    const LiquidSource* s = p->source();
    // The particle's side ignores triggers; a trigger is reported only if its own object has a
    // listener.
    const bool particleHears = s && !s->onCollision.empty() && !other->isTrigger;
    if (!particleHears && !HasListeners(other->gameObject())) continue;
    // Normal from the collider towards the particle; velocity of the particle relative to it.
    world.QueueBegin(other, p->collider_, other->isTrigger, t.point, -t.normal, -t.relativeVelocity);
  }
  for (const LiquidSolver::PairTouch& t : solver_.pairTouches()) {
    LiquidParticle* a = AtSlot(t.a);
    LiquidParticle* b = AtSlot(t.b);
    if (!a || !b) continue;
    const Vector2 pa = solver_.position(t.a), pb = solver_.position(t.b);
    Vector2 n = pb - pa;
    const float len = n.magnitude();
    // Two particles at the same point have no direction between them, so the normal falls back to
    // straight up instead of dividing by zero.
    n = len > 1e-6f ? n / len : Vector2{0, 1};
    world.QueueBegin(a->collider_, b->collider_, false, (pa + pb) * 0.5f, n, solver_.velocity(t.b) - solver_.velocity(t.a));
  }
}

void LiquidSystem::ForEachParticle(const std::function<void(const ParticleView&)>& fn) const {
  const uint32_t* slots = solver_.slots();
  for (size_t i = 0, n = solver_.count(); i < n; ++i) {
    // Positions are indexed by grid order i, the other properties by slot s; mixing the two would
    // pair one particle's position with another's colour.
    const uint32_t s = slots[i];
    fn({{solver_.xs()[i], solver_.ys()[i]}, solver_.radiusOf(s), solver_.color(s),
        (solver_.flags(s) & LiquidSolver::kGlow) != 0});
  }
}

// Returns how many particles matched, whatever fn did with them. Matches are kept as slots, which
// stay valid when the grid arrays are reordered. The list is the shared scratch_, so fn must not
// start another region query: that would clear the list being walked.
template <class Fn>
int LiquidSystem::ForEachInRegion(Rect area, std::string_view tag, Fn&& fn) const {
  // Collected first: the action may take particles out of play.
  auto& found = scratch_;
  found.clear();
  const uint32_t* slots = solver_.slots();
  for (size_t i = 0, n = solver_.count(); i < n; ++i) {
    if (!area.Contains({solver_.xs()[i], solver_.ys()[i]})) continue;
    const LiquidParticle* p = bySlot_[slots[i]];
    // An empty tag matches every particle in the area.
    if (!tag.empty() && (!p || p->gameObject()->tag != tag)) continue;
    found.push_back(slots[i]);
  }
  for (uint32_t s : found) fn(s);
  return static_cast<int>(found.size());
}

int LiquidSystem::CountInRegion(Rect area, std::string_view tag) const {
  return ForEachInRegion(area, tag, [](uint32_t) {});
}

int LiquidSystem::RecycleInRegion(Rect area, std::string_view tag) {
  return ForEachInRegion(area, tag, [this](uint32_t s) {
    if (LiquidParticle* p = AtSlot(s)) Recycle(p);
  });
}

int LiquidSystem::RecolorInRegion(Rect area, Color color, std::string_view tag) {
  return ForEachInRegion(area, tag, [&](uint32_t s) {
    if (LiquidParticle* p = AtSlot(s)) {
      // The particle's colour must change too, since BeforeStep copies it to the solver each step;
      // setting the solver's as well makes it show before then.
      p->color = color;
      solver_.SetColor(s, color);
    }
  });
}

}  // namespace lumen
