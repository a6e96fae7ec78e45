#pragma once
// Owner of a scene's liquid particles: the pool of particle objects, the particle solver they
// live in, their lifetimes, the per-step writeback into transforms and the contact notices the
// solver finds. Game code talks to particles through their objects (tag, LiquidParticle,
// Rigidbody2D forwarding here) or through handles; only this class knows the solver.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/liquid/liquid_solver.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace lumen {

class GameObject;
class LiquidParticle;
class LiquidSource;
class Scene;
class Transform;

class LiquidSystem final : public PhysicsStepHook, public ExternalBody {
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

  size_t liveCount() const { return solver_.count(); }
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
  /// The arrays themselves (drawing).
  const LiquidSolver& solver() const { return solver_; }

  /// The particle a handle names, null once it left play.
  LiquidParticle* Resolve(ParticleHandle h) const;
  Vector2 Position(ParticleHandle h) const;
  Vector2 Velocity(ParticleHandle h) const;
  ParticleHandle HandleOf(uint32_t slot) const { return {slot, solver_.serial(slot)}; }

  /// Particles in play whose centre lies in `area`; only those tagged `tag` unless it is empty.
  int CountInRegion(Rect area, std::string_view tag = {}) const;
  /// Takes those particles out of play (back to their pools); returns how many.
  int RecycleInRegion(Rect area, std::string_view tag = {});
  /// Gives those particles `color`; returns how many.
  int RecolorInRegion(Rect area, Color color, std::string_view tag = {});

  void BeforeStep(float dt) override;
  void AfterStep(float dt) override;

  // ExternalBody: particle bodies, keyed by solver slot.
  bool ExternalInPlay(uint32_t key) const override;
  Vector2 ExternalPosition(uint32_t key) const override;
  Vector2 ExternalVelocity(uint32_t key) const override;
  void SetExternalVelocity(uint32_t key, Vector2 v) override;
  void MoveExternal(uint32_t key, Vector2 p) override;
  void PushExternal(uint32_t key, Vector2 force, ForceMode2D mode) override;
  ParticleHandle ExternalHandle(uint32_t key) const override { return HandleOf(key); }

  // Called by LiquidParticle.
  void OnParticleEnabled(LiquidParticle* p);
  void OnParticleDisabled(LiquidParticle* p);
  void OnParticleDestroyed(LiquidParticle* p);
  void SetHighDensity(LiquidParticle* p) { RefreshFlags(p); }
  void Freeze(LiquidParticle* p) { RefreshFlags(p); }
  void RefreshFlags(LiquidParticle* p);
  int sceneHandle() const { return sceneHandle_; }
  /// False once its scene (and so its container) is gone and no particle is in play.
  bool alive() const;

 private:
  LiquidParticle* Create(LiquidSource& source);
  void RemoveLive(LiquidParticle* p);
  LiquidParticle* AtSlot(uint32_t slot) const { return slot < bySlot_.size() ? bySlot_[slot] : nullptr; }
  uint8_t FlagsOf(const LiquidParticle* p) const;
  void QueueNotices();
  template <class Fn>
  int ForEachInRegion(Rect area, std::string_view tag, Fn&& fn) const;

  int sceneHandle_;
  GameObject* container_ = nullptr;  // root object holding the particle objects
  ObjectId containerId_;
  LiquidSolver solver_;
  bool radiusSet_ = false;
  std::vector<LiquidParticle*> bySlot_;  // particle object at each solver slot
  std::vector<Transform*> transforms_;   // its transform, same index
  std::vector<LiquidParticle*> pool_;
  std::vector<LiquidParticle*> all_;  // every particle object of this system not yet destroyed
  mutable std::vector<uint32_t> scratch_;
  size_t created_ = 0;
};

}  // namespace lumen
