#pragma once
// Draws a CPU picture (liquid, destructible masks) into the world: uploads it to a texture only
// when its version changed, then draws it as one quad over its world rectangle.
#include <SDL2/SDL.h>

#include <cstdint>

#include "platform/render/pixel_image.h"

namespace lumen {

class Camera;
class Painter;

/// The part of a world rectangle a camera shows, grown to whole screen pixels: a picture of
/// `width` × `height` over `world` is drawn pixel for pixel, without scaling.
struct PixelFit {
  Rect world;
  int width = 0, height = 0;
  float pixelsPerUnit = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  static PixelFit Of(const Camera& camera, Rect area);
};

class PictureDrawer {
 public:
  PictureDrawer();
  ~PictureDrawer();
  PictureDrawer(const PictureDrawer&) = delete;
  PictureDrawer& operator=(const PictureDrawer&) = delete;

  /// Draws `picture` (row 0 at the top of `picture.world`) tinted by `tint`; only its content
  /// part when it names one.
  void Draw(Painter& painter, const Camera& camera, const PixelImage& picture, Color tint);
  int uploads() const { return uploads_; }

 private:
  void Release();
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  uint64_t version_ = 0;
  int width_ = 0, height_ = 0;
  int uploads_ = 0;
};

}  // namespace lumen
