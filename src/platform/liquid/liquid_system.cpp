#include "platform/liquid/liquid_system.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <map>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/liquid/liquid_particle.h"
#include "platform/liquid/liquid_source.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"

namespace lumen {

namespace {
constexpr float S = Physics2D::kMetresPerUnit;
constexpr float kHighDensity = 10;

// Holds the engine's liquid systems (one per scene) and steps them with the physics world.
class LiquidScenes final : public EngineSystem, public PhysicsStepHook {
 public:
  static LiquidScenes& Get() {
    Engine& e = Engine::Get();
    if (auto* m = e.GetSystem<LiquidScenes>()) return *m;
    auto* m = static_cast<LiquidScenes*>(e.AddSystem(std::make_unique<LiquidScenes>()));
    PhysicsWorld& world = PhysicsWorld::Get();
    world.AddHook(m);
    // A particle whose flag was cleared (or whose time ran out) in an earlier notice of the same
    // delivery is out of play at once, not only from the next step.
    // Particle bodies carry their LiquidParticle in the body's user data.
    auto particleOf = [](const Collider2D& c) {
      return c.body() ? reinterpret_cast<const LiquidParticle*>(c.body()->GetUserData().pointer) : nullptr;
    };
    world.SetExternalHooks(
        [particleOf](const Collider2D& c) {
          const LiquidParticle* p = particleOf(c);
          return !p || (p->isActive && p->lifetime > 0);
        },
        [particleOf](const Collider2D& c) {
          const LiquidParticle* p = particleOf(c);
          const LiquidSource* s = p ? p->source() : nullptr;
          return !p || (s && !s->onCollision.empty());
        });
    return *m;
  }
  static LiquidScenes* TryGet() {
    Engine* e = Engine::TryGet();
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
    for (auto it = systems.begin(); it != systems.end();) {
      if (!it->second->alive())
        it = systems.erase(it);
      else
        ++it;
    }
  }
  std::map<int, std::unique_ptr<LiquidSystem>> systems;
};
}  // namespace

LiquidSystem::LiquidSystem(int sceneHandle) : sceneHandle_(sceneHandle) {}

LiquidSystem::~LiquidSystem() {
  // Particles of a scene going away may outlive this system until the frame's end: they let go
  // of their bodies now and forget the system.
  for (LiquidParticle* p : std::vector<LiquidParticle*>(all_)) OnParticleDestroyed(p);
}

bool LiquidSystem::alive() const { return ObjectRegistry::Lookup(containerId_) != nullptr || !live_.empty(); }

LiquidSystem& LiquidSystem::For(Scene* scene) {
  if (!scene) scene = Scenes().GetActiveScene();
  if (!scene) scene = Scenes().EnsureScene();
  LiquidScenes& m = LiquidScenes::Get();
  auto& slot = m.systems[scene->handle()];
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
  // Built inactive so the body below is adopted before anything wakes.
  GameObject* go = GameObject::Create("LiquidParticle", container_->transform());
  go->SetActive(false);
  auto* rb = go->AddComponent<Rigidbody2D>();
  auto* col = go->AddComponent<CircleCollider2D>();
  auto* p = go->AddComponent<LiquidParticle>();
  col->radius = source.particleRadius;
  col->friction = 0;
  rb->mass = 0;  // density decides, so dense particles are heavier
  rb->freezeRotation = true;
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.fixedRotation = true;
  def.enabled = false;
  def.userData.pointer = reinterpret_cast<uintptr_t>(p);
  rb->AdoptExternalBody(PhysicsWorld::Get().world().CreateBody(&def));
  p->system_ = this;
  p->body_ = rb;
  p->allIndex_ = static_cast<int>(all_.size());
  all_.push_back(p);
  ++created_;
  return p;
}

LiquidParticle* LiquidSystem::Emit(LiquidSource& source, Vector2 position, Vector2 velocity) {
  if (source.live_ >= source.particleLimit || !ObjectRegistry::Lookup(containerId_)) return nullptr;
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
  p->lifetime = source.lifetime > 0 ? source.lifetime : std::numeric_limits<float>::infinity();
  p->isActive = true;
  p->color = source.fillColor;
  p->highDensity_ = p->frozen_ = false;
  p->glow_ = true;
  p->source_ = source.id();
  ++source.live_;
  auto* col = go->GetComponent<CircleCollider2D>();
  col->radius = source.particleRadius;
  col->density = 1;
  Rigidbody2D* rb = p->body_;
  rb->bodyType = RigidbodyType2D::Dynamic;
  b2Body* body = rb->body();
  body->SetType(b2_dynamicBody);
  body->SetTransform(Physics2D::ToB2(position), 0);
  body->SetLinearVelocity(Physics2D::ToB2(velocity));
  go->transform()->SetLocalPosition({position.x, position.y, 0});
  go->SetActive(true);  // OnParticleEnabled puts it into play
  PhysicsWorld::Get().BuildNow(col);  // mass now, so forces applied before the step count
  return p;
}

void LiquidSystem::OnParticleEnabled(LiquidParticle* p) {
  if (p->slot_ >= 0) return;
  b2Body* body = p->body_->body();
  // A particle moved while out of play (a tube's exit) starts where its transform is.
  Vector3 at = p->transform()->position();
  body->SetTransform(Physics2D::ToB2(at.xy()), 0);
  body->SetEnabled(true);
  body->SetAwake(true);
  p->slot_ = static_cast<int>(live_.size());
  auto* col = p->GetComponent<CircleCollider2D>();
  live_.push_back({p, body, p->transform(), col ? col->radius : 0.05f});
}

void LiquidSystem::RemoveLive(LiquidParticle* p) {
  if (p->slot_ < 0) return;
  const int i = p->slot_;
  live_[i] = live_.back();
  live_[i].particle->slot_ = i;
  live_.pop_back();
  p->slot_ = -1;
}

void LiquidSystem::OnParticleDisabled(LiquidParticle* p) {
  RemoveLive(p);
  if (b2Body* b = p->body_ ? p->body_->body() : nullptr) b->SetEnabled(false);
}

void LiquidSystem::Recycle(LiquidParticle* p) {
  if (!p || p->system_ != this) return;
  if (std::find(pool_.begin(), pool_.end(), p) != pool_.end()) return;
  if (LiquidSource* s = p->source()) --s->live_;
  p->source_ = {};
  p->isActive = false;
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
    all_[p->allIndex_] = all_.back();
    all_[p->allIndex_]->allIndex_ = p->allIndex_;
    all_.pop_back();
    p->allIndex_ = -1;
  }
  // The collider lets go of its fixture before the body goes.
  if (auto* col = p->gameObject() ? p->gameObject()->GetComponent<CircleCollider2D>() : nullptr) col->SetEnabled(false);
  if (Rigidbody2D* rb = p->body_) {
    if (b2Body* b = rb->body(); b && PhysicsWorld::TryGet()) PhysicsWorld::TryGet()->world().DestroyBody(b);
    rb->AdoptExternalBody(nullptr);
  }
  p->body_ = nullptr;
}

void LiquidSystem::SetHighDensity(LiquidParticle* p) {
  if (auto* col = p->GetComponent<CircleCollider2D>()) {
    col->density = kHighDensity;
    col->Refresh();
  }
}

void LiquidSystem::Freeze(LiquidParticle* p) {
  if (!p->body_ || !p->body_->body()) return;
  p->body_->bodyType = RigidbodyType2D::Static;
  p->body_->body()->SetType(b2_staticBody);
}

void LiquidSystem::BeforeStep(float dt) {
  for (size_t i = 0; i < live_.size();) {
    Live& l = live_[i];
    LiquidParticle* p = l.particle;
    if (!p->alive()) {
      // Destroyed by game code: out of the simulation now; the object goes at frame end.
      l.body->SetEnabled(false);
      RemoveLive(p);
      continue;
    }
    if (!p->isActive || p->lifetime <= 0) {
      Recycle(p);
      continue;
    }
    p->lifetime -= dt;
    // Game code may have moved the object itself.
    const Vector3 t = l.transform->localPosition();
    const b2Vec2 b = l.body->GetPosition();
    if (std::fabs(t.x * S - b.x) > 1e-4f || std::fabs(t.y * S - b.y) > 1e-4f) {
      l.body->SetTransform(Physics2D::ToB2(l.transform->position().xy()), 0);
      l.body->SetAwake(true);
    }
    ++i;
  }
}

void LiquidSystem::AfterStep(float) {
  for (Live& l : live_) {
    if (!l.body->IsAwake()) continue;
    const b2Vec2 b = l.body->GetPosition();
    l.transform->SetLocalPosition({b.x / S, b.y / S, 0});
  }
}

void LiquidSystem::ForEachParticle(const std::function<void(const ParticleView&)>& fn) const {
  for (const Live& l : live_) {
    const b2Vec2 b = l.body->GetPosition();
    const LiquidParticle* p = l.particle;
    fn({{b.x / S, b.y / S}, l.radius, p->color, p->glow()});
  }
}

}  // namespace lumen
