#pragma once
// Terrain the player digs: an RGBA mask (from an SVG, a PNG, or a filled rectangle) whose solid
// part (alpha above `alphaThreshold`) collides. The mask is cut into square chunks; an
// operation rebuilds the colliders of the chunks it changed at once and leaves the others (and
// the contacts resting on them) alone. The sprite is centred on its object; world sizes are the
// mask's pixels divided by `pixelsPerUnit`, times the object's scale.
#include <string>
#include <vector>

#include "platform/core/named_enum.h"
#include "platform/destructible/mask_loader.h"
#include "platform/render/pixel_image.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"

namespace lumen {

/// How an operation changes the pixels its shape covers (coverage c from 0 to 1):
/// Cut lowers alpha to at most 255 × (1 − c); Heal moves colour and alpha back towards the original
/// mask by c; Subtract takes colour × c from every channel; SubtractInvColor takes
/// (1 − colour) × c from red, green and blue and colour.a × c from alpha.
enum class DestructiblePaint { Cut = 0, Heal = 1, Subtract = 2, SubtractInvColor = 3 };
LUMEN_ENUM_NAMES(DestructiblePaint, Cut, Heal, Subtract, SubtractInvColor)

class DestructibleSprite : public Collider2D {
 public:
  /// Widest and tallest mask a scene file may ask for, in pixels.
  static constexpr int kMaxMaskSide = MaskLoader::kMaxSide;

  /// Mask picture (SVG or PNG) relative to ContentRoot. Empty: a filled rectangle.
  std::string maskFile;
  float pixelsPerUnit = 20;
  /// World size; for SVG masks the rasterising size. Zero: the picture's own pixel size.
  Vector2 size;
  Color fillColor{0.86f, 0.70f, 0.45f, 1};
  int chunkSize = 64;
  int alphaThreshold = 127;
  /// Largest deviation of the collider outline from the mask's edge, in mask pixels.
  float simplifyTolerance = 0.5f;

  /// Removes (or paints, by `mode`) a thick line from `from` to `to`, `width` world units wide,
  /// with a round brush, or with `shape`'s alpha stamped along it. True when any alpha changed.
  bool Slice(Vector2 from, Vector2 to, float width, DestructiblePaint mode = DestructiblePaint::Cut,
             Color color = Color::white(), const PixelImage* shape = nullptr);
  /// Paints `shape`'s alpha (a disc when null) centred at `position`, `size` world units, turned
  /// by `angle` degrees. True when any alpha changed.
  bool Paint(const PixelImage* shape, DestructiblePaint mode, Color color, Vector2 position, Vector2 size, float angle);

  /// Slice into every enabled destructible sprite on `layerMask`. True when any was changed.
  static bool SliceAll(Vector2 from, Vector2 to, float width, DestructiblePaint mode, Color color,
                       int layerMask = Physics2D::kAllLayers, const PixelImage* shape = nullptr);
  /// Paint into every enabled destructible sprite on `layerMask`.
  static bool StampAll(const PixelImage* shape, DestructiblePaint mode, Color color, Vector2 position, Vector2 size,
                       float angle, int layerMask = Physics2D::kAllLayers);
  /// The topmost enabled sprite (smallest z, then newest) whose mask alpha at `point` is above
  /// `opacityThreshold`; null when none.
  static DestructibleSprite* FirstUnderPoint(Vector2 point, int layerMask = Physics2D::kAllLayers,
                                             int opacityThreshold = 127);

  /// Mask alpha at a world point (0 outside).
  uint8_t AlphaAt(Vector2 world);
  /// Replaces the mask (code-built terrain, tests); colliders rebuild at once.
  void SetMask(PixelImage mask);
  /// The mask as a picture, with the world rectangle it covers (rotation ignored).
  const PixelImage& picture();
  int chunkCount() const { return chunksX_ * chunksY_; }
  /// Chunk outlines built since the sprite was made (every chunk counts once per rebuild).
  int chunksRebuilt() const { return chunksRebuilt_; }
  /// Outlines not handed to Box2D since the sprite was made: specks smaller than a pixel or so,
  /// and loops that failed validation.
  int loopsDropped() const { return loopsDropped_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void BuildShapes(const ShapeFrame& frame) override;

 private:
  void EnsureMask();
  void ResetChunks();
  void BuildChunk(int index);
  void RebuildDirtyChunks();
  void MarkPixel(int x, int y);
  // Pixel coverage by a shape given in mask pixels; applies `mode` and records changed chunks.
  template <class Coverage>
  bool Apply(float minX, float minY, float maxX, float maxY, DestructiblePaint mode, Color color, Coverage&& coverage);
  Vector2 ToPixel(Vector2 world) const;

  PixelImage mask_, original_;
  bool maskReady_ = false;
  int chunksX_ = 0, chunksY_ = 0;
  std::vector<std::vector<b2Fixture*>> chunkFixtures_;
  std::vector<bool> chunkDirty_;
  int chunksRebuilt_ = 0, loopsDropped_ = 0;
  uint64_t order_ = 0;
};

}  // namespace lumen
