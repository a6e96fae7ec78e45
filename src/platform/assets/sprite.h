#pragma once
// A named picture inside an atlas page. Sprites live as long as their atlas; hold them by name
// (or through the atlas) rather than keeping pointers across atlas unloads.
#include <SDL2/SDL.h>

#include <string>

#include "platform/core/math.h"

namespace lumen {

class SpriteAtlas;

struct Sprite {
  std::string name;
  SpriteAtlas* atlas = nullptr;
  int page = 0;
  SDL_Rect rect{};          // pixels in the atlas page
  Vector2 size;             // authored size in reference pixels (before the display scale)
  float pixelsPerUnit = 100;  // reference pixels per world unit
  float border[4] = {0, 0, 0, 0};  // slice borders in reference pixels: left, bottom, right, top
  bool opaque = false;             // every pixel has full alpha: drawn without blending
  /// Size in world units when drawn at its natural size.
  Vector2 worldSize() const { return size / pixelsPerUnit; }
};

}  // namespace lumen
