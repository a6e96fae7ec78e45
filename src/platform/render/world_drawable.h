#pragma once
// Anything a camera draws in the world (sprites, particle systems). Drawables register while
// enabled; cameras draw them by sortingLayer, sortingOrder, then creation order.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace lumen {

class Camera;
class GameObject;
class Painter;

class WorldDrawable {
 public:
  virtual ~WorldDrawable();
  virtual int drawLayer() const = 0;  // the object's layer, for culling masks
  virtual int sortingLayerOf() const = 0;
  virtual int sortingOrderOf() const = 0;
  /// World bounds for culling.
  virtual Rect drawBounds() const = 0;
  virtual bool drawable() const = 0;  // enabled and active now
  virtual void DrawWith(Painter& painter, const Camera& camera) const = 0;
  uint64_t creationOrder() const { return seq_; }

  /// Registered drawables that can draw now, in drawing order.
  static std::vector<WorldDrawable*> Sorted();

 protected:
  void Register();
  void Unregister();

 private:
  uint64_t seq_ = 0;
};

}  // namespace lumen
