#pragma once
// A particle emitter drawn in the world: continuous emission and timed bursts, each particle
// with a lifetime, a velocity within a spread cone, gravity, and colour and size that blend
// from start to end over its life. Runs on game time; its randomness is its own (seeded), so
// effects never disturb the game's random sequence.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/render/world_drawable.h"

namespace lumen {

struct ParticleBurst {
  float time = 0;
  int count = 10;
};

class ParticleSystem : public Behaviour, public WorldDrawable {
 public:
  float duration = 1;
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 1;
  float startSpeed = 2;
  float direction = 90;  // degrees, 0 = +x
  float spread = 30;     // full cone angle, degrees (360: all round)
  float gravity = 0;     // world units / s², downwards
  float startSize = 0.2f, endSize = 0.2f;
  Color startColor = Color::white(), endColor{1, 1, 1, 0};
  float emissionRate = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  int maxParticles = 500;
  std::string sprite;  // empty: round dots
  int sortingLayer = 0, sortingOrder = 0;
  int seed = 1;

  void Play();
  /// Stops emitting; particles alive finish their lives (or vanish with `clear`).
  void Stop(bool clear = false);
  void StopEmitting() { Stop(false); }
  void Clear() { particles_.clear(); }
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  /// Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { Unregister(); }
  void Update() override;

  int drawLayer() const override;
  int sortingLayerOf() const override { return sortingLayer; }
  int sortingOrderOf() const override { return sortingOrder; }
  Rect drawBounds() const override;
  bool drawable() const override { return alive() && isActiveAndEnabled() && !particles_.empty(); }
  void DrawWith(Painter& painter, const Camera& camera) const override;

  struct Particle {
    Vector2 position, velocity;
    float age = 0, lifetime = 1;
  };
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  std::vector<Particle> particles_;
  RandomSource random_;
  float time_ = 0, emitDebt_ = 0;
  size_t nextBurst_ = 0;
  bool playing_ = false;
};

}  // namespace lumen
