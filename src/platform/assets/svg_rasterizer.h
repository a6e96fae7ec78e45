#pragma once
// SVG files to pixels through librsvg. Safe to call from the asset worker: it touches no SDL
// renderer state, only creates a surface the caller owns.
#include <SDL2/SDL.h>

#include <filesystem>
#include <string>

#include "platform/core/math.h"

namespace lumen {

struct RasterImage {
  SDL_Surface* surface = nullptr;  // ARGB8888, premultiplication undone; owned by the caller
  Vector2 size;                    // authored size in SVG user units (reference pixels)
  /// Nine-slice borders (left, bottom, right, top) from the root's data-slice="l b r t" (or one
  /// value for all four), in SVG units; zero when absent.
  float border[4] = {0, 0, 0, 0};
  std::string error;
};

class SvgRasterizer {
 public:
  /// Renders `file` at `scale` device pixels per SVG unit. On failure `surface` is null and
  /// `error` says why (the file and librsvg's message).
  static RasterImage Rasterize(const std::filesystem::path& file, float scale);
  static RasterImage RasterizeText(const std::string& svg, float scale, const std::string& displayName);
};

}  // namespace lumen
