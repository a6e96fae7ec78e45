#pragma once
// Emits liquid particles from its position along its local up direction while pouring.
// Emission runs in the fixed step; rates are particles per second of game time.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/liquid/liquid_solver.h"
#include "platform/liquid/pair_event.h"

namespace lumen {

class LiquidParticle;

class LiquidSource : public Behaviour {
 public:
  /// Largest particleLimit and emissionRate a scene file may give.
  static constexpr int kMaxParticleLimit = 20000;
  static constexpr float kMaxEmissionRate = 10000;

  bool pourOnStart = true;
  /// Particles per second.
  float emissionRate = 60;
  /// Initial speed in world units per second along the source's up direction.
  float pouringSpeed = 3;
  /// Random spread of the direction, degrees either side.
  float spread = 5;
  /// Width of the mouth in world units: particles start spread across it.
  float width = 0.2f;
  Color fillColor{0.2f, 0.5f, 1.0f, 1.0f};
  /// Seconds each particle lives; 0 or less: until taken out of play.
  float lifetime = 10;
  /// Most particles of this source in play at once; pouring pauses at the limit.
  int particleLimit = 500;
  /// World units.
  float particleRadius = 0.05f;
  std::string particleTag = "Water";
  /// How its particles flow: thin water (0) or stiff, thick lava (1).
  LiquidKind liquid = LiquidKind::Water;
  /// Raised with (particle, other object) when one of its particles begins touching something.
  PairEvent onCollision;

  void StartPouring() { pouring_ = true; }
  void StopPouring() { pouring_ = false; }
  bool IsPouring() const { return pouring_; }
  int liveCount() const { return live_; }

  /// Emits one particle now (ignores the rate, honours the limit); null at the limit.
  LiquidParticle* EmitOne();

  void Awake() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  friend class LiquidSystem;
  bool pouring_ = false;
  float accumulator_ = 0;
  int live_ = 0;
};

}  // namespace lumen
