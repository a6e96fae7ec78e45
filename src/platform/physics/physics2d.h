#pragma once
// The game's face of 2D physics: units, gravity, the layer collision matrix and scene queries.
// World units are scaled into Box2D metres by kMetresPerUnit so that small liquid particles
// (0.05 units) are 0.2 m bodies, inside the size range Box2D is tuned for.
#include <box2d/b2_math.h>

#include <vector>

#include "platform/core/math.h"

namespace lumen {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  ///< valid until the next physics change; null when nothing hit
  Vector2 point;
  Vector2 normal;
  float distance = 0;  ///< world units from the origin
  float fraction = 0;  ///< of the requested distance
  explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {

/// Box2D metres per world unit.
inline constexpr float kMetresPerUnit = 4.0f;
inline b2Vec2 ToB2(Vector2 v) { return {v.x * kMetresPerUnit, v.y * kMetresPerUnit}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x / kMetresPerUnit, v.y / kMetresPerUnit}; }

inline constexpr int kAllLayers = ~0;

/// Gravity in world units per second squared (default 0, -9.81).
Vector2 gravity();
void SetGravity(Vector2 g);

/// The layer collision matrix (32 × 32, symmetric; everything collides at first).
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

/// The topmost enabled collider (smallest world z, then the newest) containing `point`, whose
/// object's layer is in `layerMask`; triggers included. Null when none.
Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
/// Every such collider, topmost first.
std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
/// The first collider the ray from `origin` along `direction` meets within `distance` units.
/// A ray starting inside a collider does not report that collider.
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e6f, int layerMask = kAllLayers);

}  // namespace Physics2D
}  // namespace lumen
