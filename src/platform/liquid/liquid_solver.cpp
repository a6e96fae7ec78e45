#include "platform/liquid/liquid_solver.h"

#include <box2d/b2_body.h>
#include <box2d/b2_broad_phase.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace lumen {

namespace {
// Interaction radius as a multiple of the particle radius; particles rest about two radii apart.
constexpr float kSupport = 4.0f;
constexpr float kHeavyDensity = 10.0f;  // density of a kHeavy particle over its material's
// A touch begins within this many radii of a surface and lasts until the particle is farther
// than kTouchEnd: resting particles that tremble do not begin again every step.
constexpr float kTouchBegin = 1.1f, kTouchEnd = 2.0f;
constexpr int kIterations = 2;
constexpr float kRelaxEpsilon = 1.0f;  // softens the constraint where the gradient vanishes

const LiquidMaterial kMaterials[] = {
    // stiffness, tension, viscosity, quadratic, viscous apart, density
    {1.0f, 0.2f, 0.05f, 0.10f, false, 1.0f},  // water: flows, splashes, levels out
    {1.0f, 0.5f, 0.40f, 0.20f, true, 2.5f},   // lava: thick, sticks together, heavy
};

// Outcome of one particle against one shape, in the body's frame (metres).
struct ShapeHit {
  float dist;   // from the shape's surface to the particle's centre
  b2Vec2 away;  // unit, from the shape towards the particle
};

void PushCircle(const b2CircleShape& s, b2Vec2 o, b2Vec2& q, float R, bool solid, ShapeHit& hit) {
  const float Rt = s.m_radius + R;
  b2Vec2 d = q - s.m_p;
  float len = d.Length();
  if (solid) {
    if (len < Rt) {
      if (len < 1e-6f) {
        d = o - s.m_p;
        len = d.Length();
        if (len < 1e-6f) d.Set(0, 1), len = 1;
      }
      q = s.m_p + (Rt / len) * d;
    } else {
      // Passed through the disc within one step.
      const b2Vec2 m = q - o, f = o - s.m_p;
      const float a = b2Dot(m, m), b = 2 * b2Dot(f, m), c = b2Dot(f, f) - Rt * Rt;
      const float disc = b * b - 4 * a * c;
      if (c > 0 && a > 1e-12f && disc > 0) {
        const float t = (-b - std::sqrt(disc)) / (2 * a);
        if (t >= 0 && t <= 1) {
          b2Vec2 e = o + t * m - s.m_p;
          const float el = std::max(e.Length(), 1e-6f);
          q = s.m_p + (Rt / el) * e;
        }
      }
    }
    d = q - s.m_p;
    len = d.Length();
  }
  hit.dist = len - s.m_radius;
  hit.away = len > 1e-6f ? (1 / len) * d : b2Vec2(0, 1);
}

void PushPolygon(const b2PolygonShape& s, b2Vec2 o, b2Vec2& q, float R, bool solid, ShapeHit& hit) {
  const float Rt = R + s.m_radius;
  const int n = s.m_count;
  if (solid) {
    // Clip the step's path against the polygon grown by the particle radius: the face it
    // enters through is where the particle stops, however thin the polygon is.
    float tEnter = 0, tLeave = 1;
    int face = -1;
    bool startsInside = true, misses = false;
    // A particle resting on a face counts as outside it.
    const float tol = 1e-3f * Rt;
    for (int k = 0; k < n; ++k) {
      const float s0 = b2Dot(s.m_normals[k], o - s.m_vertices[k]) - Rt;
      const float s1 = b2Dot(s.m_normals[k], q - s.m_vertices[k]) - Rt;
      const bool out0 = s0 > -tol;
      if (out0) startsInside = false;
      if (out0 && s1 > 0) {
        misses = true;
        break;
      }
      if (!out0 && s1 <= 0) continue;
      if (out0) {
        const float a = std::max(s0, 0.0f);
        const float t = a / (a - s1);
        if (face < 0 || t > tEnter) tEnter = t, face = k;
      } else {
        tLeave = std::min(tLeave, s0 / (s0 - s1));
      }
    }
    if (!misses) {
      if (startsInside) {
        // Already inside (the body moved onto it): out through the nearest face, unless the
        // step leaves by itself.
        float best = -1e30f;
        for (int k = 0; k < n; ++k) {
          const float sk = b2Dot(s.m_normals[k], q - s.m_vertices[k]) - Rt;
          if (sk > best) best = sk, face = k;
        }
        if (best < 0) q -= best * s.m_normals[face];
      } else if (face >= 0 && tEnter <= tLeave) {
        q -= (b2Dot(s.m_normals[face], q - s.m_vertices[face]) - Rt) * s.m_normals[face];
      }
    }
  }
  float best = -1e30f;
  int face = 0;
  for (int k = 0; k < n; ++k) {
    const float sk = b2Dot(s.m_normals[k], q - s.m_vertices[k]);
    if (sk > best) best = sk, face = k;
  }
  hit.dist = best - s.m_radius;
  hit.away = s.m_normals[face];
}

void PushEdge(const b2EdgeShape& s, b2Vec2 o, b2Vec2& q, float R, bool solid, ShapeHit& hit) {
  const float Rt = R + s.m_radius;
  const b2Vec2 v1 = s.m_vertex1;
  b2Vec2 e = s.m_vertex2 - v1;
  const float L = e.Length();
  if (L < 1e-6f) {
    hit.dist = 1e30f;
    return;
  }
  const b2Vec2 t = (1 / L) * e;
  const b2Vec2 nrm(t.y, -t.x);  // the front of a one-sided edge
  const float s0 = b2Dot(nrm, o - v1);
  if (s.m_oneSided && s0 < 0) {
    hit.dist = 1e30f;  // behind it: the chain's other edges decide
    return;
  }
  float s1 = b2Dot(nrm, q - v1);
  // The side it came from; right on the line, the side its motion leaves.
  float side = 1;
  if (!s.m_oneSided) {
    const float eps = 1e-4f * Rt;
    side = s0 > eps ? 1.0f : (s0 < -eps ? -1.0f : (s1 - s0 <= 0 ? 1.0f : -1.0f));
  }
  if (solid) {
    bool crossed = false;
    if (side * s0 >= 0 && side * s1 < 0) {
      const float f = s0 / (s0 - s1);
      const float along = b2Dot(t, o - v1) + f * b2Dot(t, q - o);
      crossed = along >= -Rt && along <= L + Rt;
    }
    const float a1 = std::clamp(b2Dot(t, q - v1), 0.0f, L);
    const b2Vec2 cp = v1 + a1 * t;
    if (crossed) {
      q = cp + (side * Rt) * nrm;
    } else if (!(s.m_oneSided && s1 < 0)) {
      b2Vec2 d = q - cp;
      float len = d.Length();
      if (len < Rt) {
        if (len < 1e-6f) d = side * nrm, len = 1;
        q = cp + (Rt / len) * d;
      }
    }
    s1 = b2Dot(nrm, q - v1);
  }
  const float a1 = std::clamp(b2Dot(t, q - v1), 0.0f, L);
  const b2Vec2 d = q - (v1 + a1 * t);
  const float len = d.Length();
  hit.dist = len - s.m_radius;
  hit.away = len > 1e-6f ? (1 / len) * d : side * nrm;
  if (s.m_oneSided && s1 < 0) hit.dist = 1e30f;
}

// Collects the broad-phase proxies whose boxes overlap a query box, in the tree's order.
struct CellQuery {
  std::vector<int32_t>* out;
  bool QueryCallback(int32 proxyId) {
    out->push_back(proxyId);
    return true;
  }
};
}  // namespace

const LiquidMaterial& LiquidMaterial::Of(LiquidKind kind) {
  return kMaterials[kind == LiquidKind::Lava ? 1 : 0];
}

void LiquidSolver::SetRadius(float r) {
  radius_ = std::max(r, 1e-3f);
  h_ = radius_ * kSupport;
  invH_ = 1 / h_;
  // Rest density: what a particle sees in a hexagonal packing at two radii.
  const float s = 2 * radius_;
  rest_ = 0;
  for (int j = -6; j <= 6; ++j)
    for (int i = -6; i <= 6; ++i) {
      if (i == 0 && j == 0) continue;
      const float x = (i + 0.5f * (j & 1)) * s, y = j * s * 0.8660254f;
      const float d = std::sqrt(x * x + y * y);
      if (d < h_) rest_ += (1 - d * invH_) * (1 - d * invH_);
    }
  invRest_ = 1 / rest_;
  gScale2_ = (2 * invH_ * invRest_) * (2 * invH_ * invRest_);
}

void LiquidSolver::ResizeSlots(size_t n) {
  where_.resize(n, kNone);
  flags_.resize(n, 0);
  layer_.resize(n, 0);
  kind_.resize(n, 0);
  rad_.resize(n, radius_);
  color_.resize(n);
  touches_.resize(n, Touches{{}, 0});
  pairMemory_.resize(n, Touches{{}, 0});
  nextTouches_.resize(n, Touches{{}, 0});
  serial_.resize(n, 0);
}

float LiquidSolver::mass(uint32_t slot) const {
  const float d = 2 * rad_[slot] * scale_;
  return LiquidMaterial::Of(static_cast<LiquidKind>(kind_[slot])).density * d * d * (flags_[slot] & kHeavy ? kHeavyDensity : 1.0f);
}

uint32_t LiquidSolver::Add(const Init& in) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(where_.size());
    ResizeSlots(slot + 1);
  }
  const uint32_t i = static_cast<uint32_t>(px_.size());
  where_[slot] = i;
  flags_[slot] = in.flags;
  layer_[slot] = in.layer & 31;
  kind_[slot] = in.kind == LiquidKind::Lava ? 1 : 0;  // an unknown kind from a file flows as water
  rad_[slot] = in.radius;
  color_[slot] = in.color;
  touches_[slot].n = 0;
  pairMemory_[slot].n = 0;
  ++serial_[slot];
  px_.push_back(in.position.x);
  py_.push_back(in.position.y);
  ox_.push_back(in.position.x);
  oy_.push_back(in.position.y);
  vx_.push_back(in.velocity.x);
  vy_.push_back(in.velocity.y);
  invMass_.push_back(0);
  mat_.push_back(kind_[slot]);
  hotFlags_.push_back(in.flags & ~kTouching);
  slot_.push_back(slot);
  key_.push_back(0);
  SetFlags(slot, in.flags);
  return slot;
}

void LiquidSolver::Remove(uint32_t slot) {
  if (!live(slot)) return;
  const uint32_t i = where_[slot];
  const uint32_t last = static_cast<uint32_t>(px_.size() - 1);
  auto move = [&](auto& v) {
    v[i] = v[last];
    v.pop_back();
  };
  move(px_), move(py_), move(ox_), move(oy_), move(vx_), move(vy_), move(invMass_);
  move(mat_), move(hotFlags_), move(slot_), move(key_);
  if (i != last) where_[slot_[i]] = i;
  where_[slot] = kNone;
  ++serial_[slot];
  freeSlots_.push_back(slot);
}

Vector2 LiquidSolver::position(uint32_t slot) const {
  if (!live(slot)) return {};
  return {px_[where_[slot]], py_[where_[slot]]};
}

Vector2 LiquidSolver::velocity(uint32_t slot) const {
  if (!live(slot)) return {};
  return {vx_[where_[slot]], vy_[where_[slot]]};
}

void LiquidSolver::SetPosition(uint32_t slot, Vector2 p) {
  if (!live(slot)) return;
  const uint32_t i = where_[slot];
  px_[i] = ox_[i] = p.x;
  py_[i] = oy_[i] = p.y;
}

void LiquidSolver::SetVelocity(uint32_t slot, Vector2 v) {
  if (!live(slot)) return;
  vx_[where_[slot]] = v.x;
  vy_[where_[slot]] = v.y;
}

void LiquidSolver::AddVelocity(uint32_t slot, Vector2 dv) {
  if (!live(slot) || (flags_[slot] & kFrozen)) return;
  vx_[where_[slot]] += dv.x;
  vy_[where_[slot]] += dv.y;
}

void LiquidSolver::SetFlags(uint32_t slot, uint8_t flags) {
  flags_[slot] = flags;
  if (!live(slot)) return;
  const uint32_t i = where_[slot];
  hotFlags_[i] = (flags & ~kTouching) | (hotFlags_[i] & kTouching);
  invMass_[i] = flags & kFrozen ? 0.0f : 1.0f / mass(slot);
  if (flags & kFrozen) vx_[i] = vy_[i] = 0;
}

void LiquidSolver::Step(float dt, Vector2 g, b2World* world, const uint32_t* layerMasks) {
  fixtureTouches_.clear();
  pairTouches_.clear();
  const size_t n = px_.size();
  if (n == 0 || dt <= 0) return;
  // Gravity, then a predicted position.
  const float vmax = 2 * h_ / dt;
  for (size_t i = 0; i < n; ++i) {
    ox_[i] = px_[i];
    oy_[i] = py_[i];
    if (invMass_[i] == 0) {
      vx_[i] = vy_[i] = 0;
      continue;
    }
    float vx = vx_[i] + g.x * dt, vy = vy_[i] + g.y * dt;
    const float sp2 = vx * vx + vy * vy;
    if (sp2 > vmax * vmax) {
      const float k = vmax / std::sqrt(sp2);
      vx *= k, vy *= k;
    }
    vx_[i] = vx;
    vy_[i] = vy;
    px_[i] += vx * dt;  // where the neighbours are looked for
    py_[i] += vy * dt;
  }
  Sort();
  // One plain liquid (the common case) skips the per-pair mass and material lookups.
  uniform_ = invMass_[0] > 0;
  for (size_t i = 1; i < n && uniform_; ++i) uniform_ = invMass_[i] == invMass_[0] && mat_[i] == mat_[0];
  FindPairs(dt);
  for (int iter = 0; iter < kIterations; ++iter) {
    if (iter > 0) Remeasure();
    Correct();
  }
  if (world) Collide(dt, *world, layerMasks);
  const float inv = 1 / dt;
  for (size_t i = 0; i < n; ++i) {
    if (invMass_[i] == 0) {
      px_[i] = ox_[i];
      py_[i] = oy_[i];
      continue;
    }
    vx_[i] = (px_[i] - ox_[i]) * inv;
    vy_[i] = (py_[i] - oy_[i]) * inv;
  }
  TrackPairs();
}

void LiquidSolver::Sort() {
  const size_t n = px_.size();
  constexpr int32_t kLimit = 32000;  // cells either side of the origin; farther ones share the edge cell
  int32_t minX = kLimit, minY = kLimit, maxX = -kLimit, maxY = -kLimit;
  keyTmp_.resize(2 * n);
  int32_t* cell = reinterpret_cast<int32_t*>(keyTmp_.data());
  for (size_t i = 0; i < n; ++i) {
    const float fx = std::clamp(std::floor(px_[i] * invH_), float(-kLimit), float(kLimit));
    const float fy = std::clamp(std::floor(py_[i] * invH_), float(-kLimit), float(kLimit));
    const int32_t cx = static_cast<int32_t>(fx), cy = static_cast<int32_t>(fy);
    cell[2 * i] = cx;
    cell[2 * i + 1] = cy;
    minX = std::min(minX, cx), maxX = std::max(maxX, cx);
    minY = std::min(minY, cy), maxY = std::max(maxY, cy);
  }
  minCx_ = minX;
  minCy_ = minY;
  gridW_ = maxX - minX + 3;  // a free column either side keeps x - 1 and x + 1 in the row
  uint32_t maxKey = 0;
  for (size_t i = 0; i < n; ++i) {
    key_[i] = static_cast<uint32_t>(cell[2 * i + 1] - minY) * static_cast<uint32_t>(gridW_) +
              static_cast<uint32_t>(cell[2 * i] - minX + 1);
    maxKey = std::max(maxKey, key_[i]);
  }
  // Stable sort of the indices by key: ties keep last step's order.
  order_.resize(n);
  sortTmp_.resize(n);
  if (maxKey < 4 * n + 4096) {
    // As few cells as particles, give or take (every pool a level holds): one counting pass.
    cellCount_.assign(maxKey + 2, 0);
    for (size_t i = 0; i < n; ++i) ++cellCount_[key_[i] + 1];
    for (uint32_t k = 0; k <= maxKey; ++k) cellCount_[k + 1] += cellCount_[k];
    for (size_t i = 0; i < n; ++i) order_[cellCount_[key_[i]]++] = static_cast<uint32_t>(i);
  } else {
    // Particles strewn far apart: radix, eight bits at a time.
    for (size_t i = 0; i < n; ++i) order_[i] = static_cast<uint32_t>(i);
    for (int shift = 0; shift < 32 && (maxKey >> shift) != 0; shift += 8) {
      uint32_t count[257] = {};
      for (size_t i = 0; i < n; ++i) ++count[((key_[order_[i]] >> shift) & 255) + 1];
      for (int b = 0; b < 256; ++b) count[b + 1] += count[b];
      for (size_t i = 0; i < n; ++i) sortTmp_[count[(key_[order_[i]] >> shift) & 255]++] = order_[i];
      order_.swap(sortTmp_);
    }
  }
  // Gather the hot arrays into grid order, each through a scratch array of its type.
  tmpF_.resize(n);
  tmpB_.resize(n);
  auto gather = [&](auto& v, auto& tmp) {
    for (size_t i = 0; i < n; ++i) tmp[i] = v[order_[i]];
    v.swap(tmp);
  };
  for (auto* v : {&px_, &py_, &ox_, &oy_, &vx_, &vy_, &invMass_}) gather(*v, tmpF_);
  gather(mat_, tmpB_), gather(hotFlags_, tmpB_);
  gather(slot_, sortTmp_), gather(key_, sortTmp_);
  for (size_t i = 0; i < n; ++i) where_[slot_[i]] = static_cast<uint32_t>(i);
  // Occupied cells: key and first particle, with an end marker.
  cellKey_.clear();
  cellBegin_.clear();
  for (size_t i = 0; i < n; ++i)
    if (i == 0 || key_[i] != key_[i - 1]) {
      cellKey_.push_back(key_[i]);
      cellBegin_.push_back(static_cast<uint32_t>(i));
    }
  cellBegin_.push_back(static_cast<uint32_t>(n));
}

namespace {
// Share of a pair's correction that moves the first particle: heavier particles move less.
inline float ShareOf(float wi, float wj) { return wi == wj ? 0.5f : wi / (wi + wj); }

// Viscosity between two materials: linear and quadratic (per unit of approach speed) share of
// the approach speed removed, and the least approach speed damped: zero where only
// approaching neighbours are, minus infinity where parting ones are too.
struct ViscousPair {
  float sigma, beta, floor;
};

// A pair's share of both particles' density and its gradient. The squared size of a term's
// gradient is the term itself times the gradient's scale squared: it is not summed apart.
template <class Sums>
inline void AddDensity(Sums& si, Sums& sj, float w, float gx, float gy) {
  const float w2 = w * w;
  si.rho += w2, sj.rho += w2;
  si.gx -= gx, si.gy -= gy;
  sj.gx += gx, sj.gy += gy;
}
}  // namespace

// Density constraints (density over rest density minus one), each solved for a scale that
// moves a particle and its neighbours along the density's gradient; the scale is divided by
// the gradient's size, so crowded particles do not overshoot. Below the rest density only
// the material's tension pulls.
inline float LiquidSolver::Lambda(size_t i) const {
  const LiquidMaterial& m = kMaterials[mat_[i]];
  const DensitySums& s = sums_[i];
  float c = s.rho * invRest_ - 1;
  c = c > 0 ? c * m.stiffness : c * m.stiffness * m.tension;
  return -c / (gScale2_ * s.rho + s.gx * s.gx + s.gy * s.gy + kRelaxEpsilon);
}

// Every pass visits the particles in grid order and, for each, its pairs with higher ones.
// Whatever involves a particle has then been visited by the end of its turn, so its sums,
// velocity and shift are final there and are used at once: one pass over the pairs does the
// work of several.
void LiquidSolver::FindPairs(float dt) {
  if (uniform_)
    FindPairsOf<true>(dt);
  else
    FindPairsOf<false>(dt);
}

template <bool Uniform>
void LiquidSolver::FindPairsOf(float dt) {
  const size_t n = px_.size();
  const float h2 = h_ * h_, invH = invH_, gScale = 2 * invH_ * invRest_;
  pairBegin_.resize(n + 1);
  if (pairs_.size() < n * 8 + 64) pairs_.resize(n * 8 + 64);
  sums_.assign(n, DensitySums{0, 0, 0});
  lambda_.resize(n);
  ViscousPair visc[2][2];
  for (int a = 0; a < 2; ++a)
    for (int b = 0; b < 2; ++b) {
      const LiquidMaterial &ma = kMaterials[a], &mb = kMaterials[b];
      visc[a][b] = {0.5f * (ma.viscosity + mb.viscosity), 0.5f * (ma.quadViscosity + mb.quadViscosity) * dt * invH,
                    ma.viscousApart && mb.viscousApart ? -std::numeric_limits<float>::infinity() : 0.0f};
    }
  Pair* base = pairs_.data();
  Pair* out = base;
  float* px = px_.data();
  float* py = py_.data();
  float* vx = vx_.data();
  float* vy = vy_.data();
  const float* ox = ox_.data();
  const float* oy = oy_.data();
  const float* invMass = invMass_.data();
  const uint8_t* mat = mat_.data();
  DensitySums* sums = sums_.data();
  // Every candidate is written and the cursor moves on only for a neighbour: no branch to
  // mispredict. One store a candidate: the other and the squared distance, in the pair's
  // first eight bytes, until the pair is finished.
  static_assert(offsetof(Pair, j) == 0 && offsetof(Pair, w) == 4);
  auto scan = [&](float xi, float yi, uint32_t jb, uint32_t je) __attribute__((always_inline)) {
    for (uint32_t j = jb; j < je; ++j) {
      const float dx = px[j] - xi, dy = py[j] - yi;
      const float d2 = dx * dx + dy * dy;
      const uint64_t head = j | static_cast<uint64_t>(std::bit_cast<uint32_t>(d2)) << 32;
      std::memcpy(out, &head, sizeof head);
      out += d2 < h2;
    }
  };
  const size_t cells = cellKey_.size();
  const uint32_t W = static_cast<uint32_t>(gridW_);
  size_t up = 0;
  for (size_t c = 0; c < cells; ++c) {
    const uint32_t k = cellKey_[c], b = cellBegin_[c], e = cellBegin_[c + 1];
    // The cell to the right follows this one in grid order, and the row above (keys
    // k + W - 1 .. k + W + 1) is one run too: two ranges per particle.
    const uint32_t sideEnd = c + 1 < cells && cellKey_[c + 1] == k + 1 ? cellBegin_[c + 2] : e;
    while (up < cells && cellKey_[up] < k + W - 1) ++up;
    size_t last = up;
    while (last < cells && cellKey_[last] <= k + W + 1) ++last;
    const uint32_t ub = cellBegin_[up], ue = last > up ? cellBegin_[last] : ub;
    const size_t most = (sideEnd - b) + (ue - ub);
    for (uint32_t i = b; i < e; ++i) {
      if (static_cast<size_t>(pairs_.data() + pairs_.size() - out) < most + 1) {
        // A crowded step needs more room (rare; the buffer keeps its size afterwards).
        const size_t at = out - base;
        pairs_.resize(pairs_.size() * 2 + most);
        base = pairs_.data();
        out = base + at;
      }
      Pair* const first = out;
      pairBegin_[i] = static_cast<uint32_t>(first - base);
      scan(px[i], py[i], i + 1, sideEnd);
      scan(px[i], py[i], ub, ue);
      // Viscosity: neighbours approaching each other (or any, for thick liquids) lose part of
      // their relative velocity, shared by mass; each pair sees what the earlier ones left.
      const float wi = invMass[i];
      const ViscousPair* row = visc[mat[i]];
      const float xi = px[i], yi = py[i];
      float vxi = vx[i], vyi = vy[i];
      DensitySums si = sums[i];
      for (Pair* p = first; p < out; ++p) {
        const uint32_t j = p->j;
        float w = 1, nx = (i + j) & 1 ? 1.0f : -1.0f, ny = 0;  // on top of each other: a fixed direction
        if (p->w >= 1e-12f) {
          const float d = std::sqrt(p->w), invD = 1 / d;
          w = 1 - d * invH, nx = (px[j] - xi) * invD, ny = (py[j] - yi) * invD;
        }
        const float g = gScale * w;
        *p = {j, w, g * nx, g * ny};
        AddDensity(si, sums[j], w, p->gx, p->gy);
        const float wj = invMass[j];
        if (!Uniform && wi + wj <= 0) continue;
        const ViscousPair& vp = Uniform ? *row : row[mat[j]];
        const float u = std::max((vxi - vx[j]) * nx + (vyi - vy[j]) * ny, vp.floor);
        // Never more than the approach itself.
        const float I = u * std::min(w * (vp.sigma + vp.beta * std::fabs(u)), 1.0f);
        const float ki = I * (Uniform ? 0.5f : ShareOf(wi, wj)), kj = I - ki;
        vxi -= ki * nx, vyi -= ki * ny;
        vx[j] += kj * nx, vy[j] += kj * ny;
      }
      vx[i] = vxi;
      vy[i] = vyi;
      px[i] = ox[i] + vxi * dt;
      py[i] = oy[i] + vyi * dt;
      sums[i] = si;
      lambda_[i] = Lambda(i);
    }
  }
  pairBegin_[n] = static_cast<uint32_t>(out - base);
  pairCount_ = static_cast<size_t>(out - base);
}

void LiquidSolver::Remeasure() {
  // Later iterations see where the earlier ones moved the particles.
  const size_t n = px_.size();
  const float h2 = h_ * h_, invH = invH_, gScale = 2 * invH_ * invRest_;
  sums_.assign(n, DensitySums{0, 0, 0});
  const float* px = px_.data();
  const float* py = py_.data();
  Pair* pairs = pairs_.data();
  DensitySums* sums = sums_.data();
  for (size_t i = 0; i < n; ++i) {
    DensitySums si = sums[i];
    const float xi = px[i], yi = py[i];
    for (uint32_t k = pairBegin_[i], ke = pairBegin_[i + 1]; k < ke; ++k) {
      Pair& p = pairs[k];
      const uint32_t j = p.j;
      const float dx = px[j] - xi, dy = py[j] - yi;
      const float d2 = dx * dx + dy * dy;
      if (d2 >= h2) {
        p = {j, 0, 0, 0};  // out of reach: no density, no correction
        continue;
      }
      if (d2 >= 1e-12f) {
        // The gradient's scale times the unit direction: gScale (1 / d - 1 / h) times the offset.
        const float d = std::sqrt(d2), invD = 1 / d, k = gScale * (invD - invH);
        p = {j, 1 - d * invH, k * dx, k * dy};
      }
      AddDensity(si, sums[j], p.w, p.gx, p.gy);
    }
    sums[i] = si;
    lambda_[i] = Lambda(i);
  }
}

void LiquidSolver::Correct() {
  if (uniform_)
    CorrectOf<true>();
  else
    CorrectOf<false>();
}

template <bool Uniform>
void LiquidSolver::CorrectOf() {
  // Each pair moves its particles along their direction by both constraints' scales; a
  // particle's total move is capped so a crowded one cannot jump through its neighbours.
  const size_t n = px_.size();
  const float cap = 0.25f * h_;
  shift_.assign(n, Shift{0, 0});
  const float* invMass = invMass_.data();
  const float* lambda = lambda_.data();
  const Pair* pairs = pairs_.data();
  Shift* shift = shift_.data();
  float* px = px_.data();
  float* py = py_.data();
  for (size_t i = 0; i < n; ++i) {
    const float wi = invMass[i], li = lambda[i];
    Shift si = shift[i];
    for (uint32_t k = pairBegin_[i], ke = pairBegin_[i + 1]; k < ke; ++k) {
      const Pair& p = pairs[k];
      const uint32_t j = p.j;
      const float wj = invMass[j];
      if (!Uniform && wi + wj <= 0) continue;
      // Heavier particles move less; the pair's total correction is the same.
      const float D = -(li + lambda[j]);
      const float ki = D * (Uniform ? 0.5f : ShareOf(wi, wj)), kj = D - ki;
      si.x -= ki * p.gx, si.y -= ki * p.gy;
      shift[j].x += kj * p.gx, shift[j].y += kj * p.gy;
    }
    const float l2 = si.x * si.x + si.y * si.y;
    if (l2 > cap * cap) {
      const float k = cap / std::sqrt(l2);
      si.x *= k, si.y *= k;
    }
    px[i] += si.x;
    py[i] += si.y;
  }
}

bool LiquidSolver::Remember(Touches& next, const Touches& prev, uint64_t key) {
  for (int k = 0; k < next.n; ++k)
    if (next.key[k] == key) return false;
  bool known = false;
  for (int k = 0; k < prev.n; ++k) known |= prev.key[k] == key;
  // A touch that cannot be remembered is not announced either: it would begin again every step.
  if (next.n >= kTouchSlots) return false;
  next.key[next.n++] = key;
  return !known;
}

void LiquidSolver::Collide(float dt, b2World& world, const uint32_t* layerMasks) {
  const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
  const size_t cells = cellKey_.size();
  const float S = scale_;
  // The widest particle sets every cell's margin: a wider box only finds fixtures that are
  // then found out of a narrower particle's reach.
  float rmax = 0;
  for (size_t slot = 0; slot < where_.size(); ++slot)
    if (where_[slot] != kNone) rmax = std::max(rmax, rad_[slot]);
  const float m = rmax * kTouchEnd + 0.01f;
  // Each cell's box covers where its particles are and where they came from. Up to kRun
  // neighbouring cells of a row share one walk of the broad phase's tree; each then keeps the
  // proxies its own box overlaps, in the order its own query would have found them.
  constexpr size_t kRun = 8;
  b2AABB boxes[kRun];
  for (size_t c = 0; c < cells;) {
    const size_t runEnd = std::min(cells, c + kRun);
    size_t r = c;
    b2AABB all;  // the first cell's box, then the run's union
    all.lowerBound.SetZero(), all.upperBound.SetZero();
    for (; r < runEnd && cellKey_[r] - cellKey_[c] < kRun; ++r) {
      float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
      for (uint32_t i = cellBegin_[r]; i < cellBegin_[r + 1]; ++i) {
        x0 = std::min({x0, px_[i], ox_[i]}), x1 = std::max({x1, px_[i], ox_[i]});
        y0 = std::min({y0, py_[i], oy_[i]}), y1 = std::max({y1, py_[i], oy_[i]});
      }
      b2AABB& box = boxes[r - c];
      box.lowerBound.Set((x0 - m) * S, (y0 - m) * S);
      box.upperBound.Set((x1 + m) * S, (y1 + m) * S);
      if (r == c)
        all = box;
      else
        all.Combine(box);
    }
    runProxies_.clear();
    CellQuery q{&runProxies_};
    bp.Query(&q, all);
    const size_t first = c;
    for (; c < r; ++c) {
      proxies_.clear();
      for (int32_t id : runProxies_)
        if (b2TestOverlap(bp.GetFatAABB(id), boxes[c - first]))
          proxies_.push_back(static_cast<b2FixtureProxy*>(bp.GetUserData(id)));
      CollideCell(c, dt, layerMasks);
    }
  }
}

void LiquidSolver::CollideCell(size_t c, float dt, const uint32_t* layerMasks) {
  const float S = scale_;
  const uint32_t b = cellBegin_[c], e = cellBegin_[c + 1];
  if (proxies_.empty()) {
    // Nothing near (most of a pool): only touches that ended need forgetting.
    for (uint32_t i = b; i < e; ++i)
      if ((hotFlags_[i] & kTouching) && invMass_[i] != 0) {
        touches_[slot_[i]].n = 0;
        hotFlags_[i] &= ~kTouching;
      }
    return;
  }
  for (uint32_t i = b; i < e; ++i) {
    const uint32_t slot = slot_[i];
    Touches& next = nextTouches_[slot];
    next.n = 0;
    if (invMass_[i] == 0) {
      next = touches_[slot];  // a frozen grain keeps what it touched
      continue;
    }
    const float R = rad_[slot] * S;
    const uint32_t mask = layerMasks ? layerMasks[layer_[slot]] : ~0u;
    const float pmass = 1 / invMass_[i];
    b2Vec2 pw(px_[i] * S, py_[i] * S);
    const b2Vec2 ow(ox_[i] * S, oy_[i] * S);
    // Pushed out of one fixture into another (a corner): a second look settles it.
    for (int pass = 0, pushed = 1; pass < 3 && pushed; ++pass) {
    pushed = 0;
    // The step's path, grown by the reach of a touch: fixtures whose boxes miss it are
    // neither hit nor touched.
    const float reach = R * kTouchEnd;
    const b2Vec2 lo(std::min(pw.x, ow.x) - reach, std::min(pw.y, ow.y) - reach);
    const b2Vec2 hi(std::max(pw.x, ow.x) + reach, std::max(pw.y, ow.y) + reach);
    for (b2FixtureProxy* proxy : proxies_) {
      const b2AABB& fb = proxy->aabb;
      if (fb.lowerBound.x > hi.x || fb.lowerBound.y > hi.y || fb.upperBound.x < lo.x || fb.upperBound.y < lo.y)
        continue;
      b2Fixture* f = proxy->fixture;
      if (!((mask >> (f->GetFilterData().categoryBits & 31)) & 1u)) continue;
      b2Body* body = f->GetBody();
      const b2Transform& xf = body->GetTransform();
      const b2Vec2 o = b2MulT(xf, ow);
      b2Vec2 ql = b2MulT(xf, pw);
      const b2Vec2 before = ql;
      const bool solid = !f->IsSensor();
      ShapeHit hit{1e30f, {0, 1}};
      const b2Shape* shape = f->GetShape();
      switch (shape->GetType()) {
        case b2Shape::e_circle: PushCircle(*static_cast<const b2CircleShape*>(shape), o, ql, R, solid, hit); break;
        case b2Shape::e_polygon: PushPolygon(*static_cast<const b2PolygonShape*>(shape), o, ql, R, solid, hit); break;
        case b2Shape::e_edge: PushEdge(*static_cast<const b2EdgeShape*>(shape), o, ql, R, solid, hit); break;
        case b2Shape::e_chain: {
          b2EdgeShape edge;
          static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, proxy->childIndex);
          PushEdge(edge, o, ql, R, solid, hit);
          break;
        }
        default: continue;
      }
      if (hit.dist >= R * kTouchEnd) continue;
      const b2Vec2 newW = b2Mul(xf, ql);
      if (solid && b2DistanceSquared(ql, before) > 1e-10f) {
        if (body->GetType() == b2_dynamicBody) {
          // What the body did to the particle, it receives back.
          const b2Vec2 moved = newW - pw;
          body->ApplyLinearImpulse((-pmass / dt) * moved, newW, true);
        }
        pw = newW;
        pushed = 1;
      }
      if (pass > 0) continue;  // touches are counted on the first look
      // Touch bookkeeping: one notice per particle and collider while they stay close.
      const uint64_t key = f->GetUserData().pointer;
      const bool inside = solid ? hit.dist < R * kTouchBegin : hit.dist < R;
      bool known = false;
      for (int k = 0; k < touches_[slot].n; ++k) known |= touches_[slot].key[k] == key;
      if (!known && !inside) continue;
      if (Remember(next, touches_[slot], key)) {
        const b2Vec2 away = b2Mul(xf.q, hit.away);
        const b2Vec2 point = newW - R * away;
        const b2Vec2 bv = body->GetLinearVelocityFromWorldPoint(point);
        fixtureTouches_.push_back({slot, f, {point.x / S, point.y / S}, {-away.x, -away.y},
                                   {bv.x / S - vx_[i], bv.y / S - vy_[i]}});
      }
    }
    }
    px_[i] = pw.x / S;
    py_[i] = pw.y / S;
    touches_[slot] = next;
    hotFlags_[i] = next.n ? hotFlags_[i] | kTouching : hotFlags_[i] & ~kTouching;
  }
}

void LiquidSolver::TrackPairs() {
  // Only particles whose owner listens keep a memory of the particles they touch.
  const size_t n = px_.size();
  bool any = false;
  for (size_t i = 0; i < n && !any; ++i) any = hotFlags_[i] & kNotices;
  if (!any) return;
  for (size_t i = 0; i < n; ++i)
    if (hotFlags_[i] & kNotices) nextTouches_[slot_[i]].n = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t fi = hotFlags_[i] & kNotices;
    for (uint32_t k = pairBegin_[i], ke = pairBegin_[i + 1]; k < ke; ++k) {
      const Pair& p = pairs_[k];
      const uint8_t fj = hotFlags_[p.j] & kNotices;
      if (!fi && !fj) continue;
      uint32_t owner = slot_[i], other = slot_[p.j];
      if (!fi || (fj && other < owner)) std::swap(owner, other);
      const float reach = (rad_[owner] + rad_[other]) * invH_;
      const uint64_t key = (static_cast<uint64_t>(serial_[other]) << 32) | other;
      const Touches& prev = pairMemory_[owner];
      bool known = false;
      for (int t = 0; t < prev.n; ++t) known |= prev.key[t] == key;
      const float needed = 1 - (known ? kTouchEnd : kTouchBegin) * reach;
      if (p.w <= needed) continue;
      if (Remember(nextTouches_[owner], prev, key)) pairTouches_.push_back({owner, other});
    }
  }
  for (size_t i = 0; i < n; ++i)
    if (hotFlags_[i] & kNotices) pairMemory_[slot_[i]] = nextTouches_[slot_[i]];
}

}  // namespace lumen
