#pragma once
// What a running level needs of the heads-up screen over it: where a collected cutter's picture
// is copied from and flies to, and hiding the screen when a level ends in its own animation.
// The screen implements it and binds it as LevelHud in its scene.
#include <cstddef>

namespace lumen {

class Camera;
class GameObject;
class Image;
class Transform;

class LevelHud {
 public:
  virtual ~LevelHud() = default;

  /// The camera that draws the HUD; null when it has none.
  virtual Camera* HudCamera() const = 0;
  /// The picture copied at each pick-up (never shown itself) and the layer the copies go on.
  virtual GameObject* CutterPicture() const = 0;
  virtual Transform* CutterLayer() const = 0;
  /// Slot `i` (from 0) of the row of collected cutters; null past the last.
  virtual Image* CutterSlot(size_t i) const = 0;
  virtual void HideHud() = 0;
};

}  // namespace lumen
