#pragma once
// Draws the DestructibleSprite on the same object from its mask, so what the player sees is
// exactly what collides.
#include <vector>

#include "platform/core/component.h"
#include "platform/render/picture_drawer.h"
#include "platform/render/world_drawable.h"

namespace lumen {

class DestructibleSprite;

class DestructibleRenderer : public Behaviour, public WorldDrawable {
 public:
  Color color = Color::white();
  int sortingLayer = 0;
  int sortingOrder = 0;

  void OnEnable() override { Register(); }
  void OnDisable() override { Unregister(); }

  int drawLayer() const override;
  int sortingLayerOf() const override { return sortingLayer; }
  int sortingOrderOf() const override { return sortingOrder; }
  Rect drawBounds() const override;
  bool drawable() const override;
  void DrawWith(Painter& painter, const Camera& camera) const override;

 private:
  DestructibleSprite* sprite() const;
  void Resample(const PixelImage& from, const PixelFit& fit, PixelImage& to) const;
  mutable PictureDrawer drawer_;
  mutable PixelImage screenPicture_;  // the mask at the drawing camera's resolution
  mutable uint64_t maskVersion_ = 0;
  mutable std::vector<int> columns_;
};

/// Digs with the pointer: while the primary pointer is held over the world (not over a widget),
/// cuts a stroke `width` world units wide into every destructible sprite on `layerMask`.
class DigBrush : public Behaviour {
 public:
  float width = 0.3f;
  int layerMask = -1;
  bool dig = true;  // false heals instead

  void Update() override;

 private:
  bool stroking_ = false;
  Vector2 last_{};
};

}  // namespace lumen
