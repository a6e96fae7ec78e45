#pragma once
// The hook through which input finds world objects under the pointer. Each module that gives
// objects a pickable shape (sprite bounds now, physics colliders later) registers a tester;
// input asks all of them and the hit with the highest `order` wins.
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace lumen {

class GameObject;

struct WorldHit {
  GameObject* object = nullptr;
  /// Larger is nearer the viewer (drawn later); decides between overlapping hits.
  double order = 0;
  Vector2 point;
};

class WorldPointerTester {
 public:
  virtual ~WorldPointerTester() = default;
  /// Appends every object whose shape contains world point `p` and whose layer is in `layerMask`.
  virtual void HitAll(Vector2 p, int layerMask, std::vector<WorldHit>& out) const = 0;
  /// The object's pickable bounds in world units, if this tester knows it.
  virtual std::optional<Rect> Bounds(const GameObject* object) const = 0;
  /// Closed outlines in world units for the debug overlay.
  virtual void Outlines(std::vector<std::vector<Vector2>>& /*out*/) const {}
};

/// Registry of testers; testers are owned by their modules and must unregister before dying.
class WorldPointerTargets {
 public:
  static void Add(const WorldPointerTester* t);
  static void Remove(const WorldPointerTester* t);
  /// The nearest hit at `p`, or none.
  static std::optional<WorldHit> Topmost(Vector2 p, int layerMask);
  static std::vector<WorldHit> All(Vector2 p, int layerMask);
  static std::optional<Rect> Bounds(const GameObject* object);
  static std::vector<std::vector<Vector2>> Outlines();
};

}  // namespace lumen
