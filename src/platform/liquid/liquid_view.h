#pragma once
// Draws its scene's liquid inside `area` (world units) as one surface. The picture is redrawn
// once per frame, when the camera asks for it.
#include "platform/core/component.h"
#include "platform/liquid/liquid_renderer.h"
#include "platform/render/picture_drawer.h"
#include "platform/render/world_drawable.h"

namespace lumen {

class LiquidView : public Behaviour, public WorldDrawable {
 public:
  Rect area{-5, -5, 10, 10};
  /// Read by older scene files only: the picture is made at the drawing camera's resolution.
  float pixelsPerUnit = 40;
  int sortingLayer = 0;
  int sortingOrder = 0;

  void OnEnable() override { Register(); }
  void OnDisable() override { Unregister(); }

  int drawLayer() const override;
  int sortingLayerOf() const override { return sortingLayer; }
  int sortingOrderOf() const override { return sortingOrder; }
  Rect drawBounds() const override { return area; }
  bool drawable() const override { return isActiveAndEnabled(); }
  void DrawWith(Painter& painter, const Camera& camera) const override;

 private:
  mutable LiquidRenderer renderer_;
  mutable PixelImage picture_;
  mutable PictureDrawer drawer_;
  mutable int64_t drawnFrame_ = -1;
};

}  // namespace lumen
