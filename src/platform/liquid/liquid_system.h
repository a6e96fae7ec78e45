#pragma once
// Owner of a scene's liquid particles: the pool of particle objects, their solver bodies, their
// lifetimes, and the per-step writeback into transforms. Game code talks to particles through
// their objects; only this class knows the solver underneath (today small Box2D circles).
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/physics/physics_world.h"

class b2Body;

namespace lumen {

class GameObject;
class LiquidParticle;
class LiquidSource;
class Scene;
class Transform;

class LiquidSystem final : public PhysicsStepHook {
 public:
  explicit LiquidSystem(int sceneHandle);
  ~LiquidSystem() override;

  /// The system of `scene` (the active scene when null), created on first use.
  static LiquidSystem& For(Scene* scene);
  /// Every live system (drawing, tests).
  static std::vector<LiquidSystem*> All();

  /// Puts a particle into play at `position` with `velocity` (world units); reuses a pooled one
  /// when there is one. Null when the source is at its limit.
  LiquidParticle* Emit(LiquidSource& source, Vector2 position, Vector2 velocity);
  /// Takes a particle out of play and back to the pool (at once).
  void Recycle(LiquidParticle* p);

  size_t liveCount() const { return live_.size(); }
  size_t pooledCount() const { return pool_.size(); }
  /// Particle objects made so far (live, pooled or destroyed).
  size_t createdCount() const { return created_; }

  struct ParticleView {
    Vector2 position;
    float radius;
    Color color;
    bool glow;
  };
  /// Particles in play, in no particular order.
  void ForEachParticle(const std::function<void(const ParticleView&)>& fn) const;

  void BeforeStep(float dt) override;
  void AfterStep(float dt) override;

  // Called by LiquidParticle.
  void OnParticleEnabled(LiquidParticle* p);
  void OnParticleDisabled(LiquidParticle* p);
  void OnParticleDestroyed(LiquidParticle* p);
  void SetHighDensity(LiquidParticle* p);
  void Freeze(LiquidParticle* p);
  int sceneHandle() const { return sceneHandle_; }
  /// False once its scene (and so its container) is gone and no particle is in play.
  bool alive() const;

 private:
  LiquidParticle* Create(LiquidSource& source);
  void RemoveLive(LiquidParticle* p);

  int sceneHandle_;
  GameObject* container_ = nullptr;  // root object holding the particle objects
  ObjectId containerId_;
  struct Live {
    LiquidParticle* particle;
    b2Body* body;
    Transform* transform;
    float radius;  // world units, read by drawing
  };
  std::vector<Live> live_;
  std::vector<LiquidParticle*> pool_;
  std::vector<LiquidParticle*> all_;  // every particle object of this system not yet destroyed
  size_t created_ = 0;
};

}  // namespace lumen
