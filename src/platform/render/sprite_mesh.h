#pragma once
// Turns a sprite and a local rectangle into quads: simple, nine-sliced or tiled. Shared by world
// sprite renderers and widget images; `toScreen` maps a local point to screen pixels.
#include <functional>

#include "platform/core/math.h"

namespace lumen {

struct Sprite;
class Painter;
enum class SpriteDrawMode;

struct SpriteMesh {
  const Sprite* sprite = nullptr;
  Rect local;
  /// Local units per reference pixel of the sprite (slice borders and tile size use it).
  float unitsPerPixel = 1;
  bool flipX = false, flipY = false;
  Color color = Color::white();
};

void DrawSpriteMesh(Painter& painter, const SpriteMesh& mesh, SpriteDrawMode mode,
                    const std::function<Vector2(Vector2)>& toScreen);
/// The sprite's texture coordinates at normalised point `n` of its rectangle (0,0 bottom-left).
Vector2 SpriteUv(const Sprite& sprite, Vector2 n);

}  // namespace lumen
