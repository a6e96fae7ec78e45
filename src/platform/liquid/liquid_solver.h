#pragma once
// The liquid's particle simulation on flat arrays. Particles are points with a radius; each
// step they gain gravity, exchange viscous impulses with their neighbours, move, are pushed
// apart (or together, at the surface) towards a rest density, and are kept out of the Box2D
// world's fixtures, which they push in return. Neighbours come from a uniform grid rebuilt by
// sorting cell keys; fixtures are found by one broad-phase query per occupied grid cell.
//
// Hot arrays (positions, velocities, mass, material) are kept in grid order and reordered
// every step; everything else lives at a stable slot that a particle keeps while in play.
// Buffers only grow, so a steady scene allocates nothing. Runs on one thread in a fixed order:
// the same inputs give the same positions.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/named_enum.h"

class b2World;
class b2Fixture;
struct b2FixtureProxy;

namespace lumen {

enum class LiquidKind { Water = 0, Lava = 1 };
LUMEN_ENUM_NAMES(LiquidKind, Water, Lava)

/// How one kind of liquid behaves; dimensionless, independent of the particle size.
struct LiquidMaterial {
  float stiffness;       ///< share of the density error corrected per iteration
  float tension;         ///< pull of particles below the rest density (surface tension)
  float viscosity;       ///< share of the relative velocity of approaching neighbours removed
  float quadViscosity;   ///< same, growing with the square of the speed (splashes stay liquid)
  bool viscousApart;     ///< also damps neighbours moving apart (thick, slow liquids)
  float density;         ///< kg per square metre, as Box2D fixture densities
  static const LiquidMaterial& Of(LiquidKind kind);
};

class LiquidSolver {
 public:
  static constexpr uint32_t kNone = ~0u;
  enum Flags : uint8_t { kFrozen = 1, kHeavy = 2, kNotices = 4, kGlow = 8 };

  /// Sets the particle radius (world units) the neighbour grid and pressure are scaled to.
  void SetRadius(float r);
  float radius() const { return radius_; }
  /// World units to Box2D metres.
  void SetScale(float metresPerUnit) { scale_ = metresPerUnit; }

  struct Init {
    Vector2 position, velocity;
    float radius = 0.05f;
    Color color{0.2f, 0.5f, 1, 1};
    LiquidKind kind = LiquidKind::Water;
    uint8_t flags = kGlow;
    uint8_t layer = 0;
  };
  /// Adds a particle; returns its slot (stable until Remove).
  uint32_t Add(const Init& init);
  void Remove(uint32_t slot);
  size_t count() const { return px_.size(); }
  /// Neighbour pairs of the last step.
  size_t pairCount() const { return pairCount_; }
  bool live(uint32_t slot) const { return slot < where_.size() && where_[slot] != kNone; }

  Vector2 position(uint32_t slot) const;
  Vector2 velocity(uint32_t slot) const;
  void SetPosition(uint32_t slot, Vector2 p);
  void SetVelocity(uint32_t slot, Vector2 v);
  /// Adds to the velocity (world units per second).
  void AddVelocity(uint32_t slot, Vector2 dv);
  /// Particle mass in kilograms (from its material, radius and density flags).
  float mass(uint32_t slot) const;
  uint8_t flags(uint32_t slot) const { return flags_[slot]; }
  void SetFlags(uint32_t slot, uint8_t flags);
  void SetColor(uint32_t slot, Color c) { color_[slot] = c; }
  Color color(uint32_t slot) const { return color_[slot]; }
  void SetLayer(uint32_t slot, uint8_t layer) { layer_[slot] = layer; }

  /// One step of `dt` seconds. `world` may be null (no fixtures); `layerMasks` is the 32-row
  /// collision matrix of the world's layers.
  void Step(float dt, Vector2 gravity, b2World* world, const uint32_t* layerMasks);

  /// What began touching in the last step.
  struct FixtureTouch {
    uint32_t slot;
    b2Fixture* fixture;
    Vector2 point, normal;  ///< world; normal from the particle towards the fixture
    Vector2 relativeVelocity;  ///< fixture's surface minus particle, world units per second
  };
  struct PairTouch {
    uint32_t a, b;  ///< slots; the first has notices wanted
  };
  const std::vector<FixtureTouch>& fixtureTouches() const { return fixtureTouches_; }
  const std::vector<PairTouch>& pairTouches() const { return pairTouches_; }

  /// Particles in grid order, for drawing and queries: index i in [0, count()).
  const float* xs() const { return px_.data(); }
  const float* ys() const { return py_.data(); }
  const uint32_t* slots() const { return slot_.data(); }
  float radiusOf(uint32_t slot) const { return rad_[slot]; }
  /// Changes whenever the slot is given to another particle.
  uint32_t serial(uint32_t slot) const { return slot < serial_.size() ? serial_[slot] : 0; }

 private:
  // Neighbour pairs, grouped by their lower particle: those of particle i lie at
  // [pairBegin_[i], pairBegin_[i + 1]), each naming the other (higher) particle.
  struct Pair {
    uint32_t j;
    float w;       // 1 - distance / h
    float gx, gy;  // gradient of the pair's density term, along the unit vector from i to j
  };
  static constexpr int kTouchSlots = 6;  // remembered contacts per particle
  static constexpr uint8_t kTouching = 16;  // in hotFlags_ only: its touches are not empty
  struct Touches {
    uint64_t key[kTouchSlots];  // a fixture's user data, or a particle's serial and slot
    uint8_t n;
  };
  // What a density pass sums per particle, side by side so a neighbour costs one cache line.
  struct DensitySums {
    float rho, gx, gy;
  };
  struct Shift {
    float x, y;
  };

  void Sort();
  // The passes over the pairs. FindPairs also finishes them, damps them (viscosity), moves
  // each particle to the position its damped velocity predicts and sums the first density.
  void FindPairs(float dt);
  template <bool Uniform>
  void FindPairsOf(float dt);
  void Remeasure();
  void Correct();
  template <bool Uniform>
  void CorrectOf();
  float Lambda(size_t i) const;
  void Collide(float dt, b2World& world, const uint32_t* layerMasks);
  void CollideCell(size_t c, float dt, const uint32_t* layerMasks);
  void TrackPairs();
  bool Remember(Touches& next, const Touches& prev, uint64_t key);
  void ResizeSlots(size_t n);

  float radius_ = 0.05f, h_ = 0.2f, invH_ = 5, rest_ = 1, invRest_ = 1, gScale2_ = 100, scale_ = 4;
  // Hot arrays, grid order.
  std::vector<float> px_, py_, vx_, vy_, ox_, oy_, invMass_;
  std::vector<uint8_t> mat_, hotFlags_;
  std::vector<uint32_t> slot_, key_;
  // Slot arrays.
  std::vector<uint32_t> where_;
  std::vector<uint8_t> flags_, layer_, kind_;
  std::vector<float> rad_;
  std::vector<Color> color_;
  std::vector<Touches> touches_, pairMemory_;
  std::vector<uint32_t> freeSlots_, serial_;
  // Scratch, reused every step.
  std::vector<uint32_t> order_, sortTmp_, keyTmp_, cellKey_, cellBegin_, cellCount_;
  std::vector<float> tmpF_;
  std::vector<uint8_t> tmpB_;
  std::vector<Pair> pairs_;
  std::vector<uint32_t> pairBegin_;
  size_t pairCount_ = 0;
  std::vector<DensitySums> sums_;
  std::vector<float> lambda_;
  std::vector<Shift> shift_;
  std::vector<int32_t> runProxies_;
  std::vector<b2FixtureProxy*> proxies_;
  std::vector<Touches> nextTouches_;
  std::vector<FixtureTouch> fixtureTouches_;
  std::vector<PairTouch> pairTouches_;
  int32_t minCx_ = 0, minCy_ = 0, gridW_ = 1;
  bool uniform_ = false;  // every particle of one material and mass, none frozen
};

}  // namespace lumen
