#pragma once
// A CPU RGBA picture of a part of the world, made by the liquid and destructible modules for the
// renderer to upload. Pixels are RGBA bytes in memory order (SDL_PIXELFORMAT_RGBA32), row 0 at
// the top (the world rectangle's yMax).
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace lumen {

/// A rectangle of pixels; empty when width or height is 0.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

struct PixelImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
  Rect world;                 // world units covered
  /// Bumped on every change so the renderer uploads only new pictures.
  uint64_t version = 0;
  /// When set, the only pixels that are not transparent: drawers upload and draw just these.
  std::optional<PixelRect> content;

  void Resize(int w, int h) {
    width = w;
    height = h;
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    ++version;
  }
  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  uint8_t Alpha(int x, int y) const { return At(x, y)[3]; }
};

}  // namespace lumen
