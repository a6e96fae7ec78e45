#pragma once
// Draws a scene's liquid as one surface: every particle adds a soft disc to a low-resolution
// density field, read straight from the solver's arrays; the field is thresholded into the
// liquid's outline and coloured by the particles' colours. Particles without glow are drawn
// as hard grains. CPU work; the picture says which part holds liquid, so only that part is
// cleared, uploaded and drawn.
#include <vector>

#include "platform/core/math.h"
#include "platform/render/pixel_image.h"

namespace lumen {

class LiquidSystem;

class LiquidRenderer {
 public:
  /// Disc radius as a multiple of the particle radius.
  float influence = 2.0f;
  /// Field value at the liquid's edge (a lone particle's peak is 1).
  float threshold = 0.35f;
  /// Half-width of the edge's soft ramp, in field units.
  float softness = 0.08f;

  /// Draws `system`'s particles inside `world` at `pixelsPerUnit` into `out` (resized to fit).
  void Draw(const LiquidSystem& system, Rect world, float pixelsPerUnit, PixelImage& out);

 private:
  // One field sample per two picture pixels each way, so every square of four samples covers
  // exactly a 2 x 2 block of pixels at fixed interpolation weights.
  static constexpr int kFieldStep = 2;
  void Splat(const LiquidSystem& system, Rect world, float fieldPerUnit);
  void Colour();
  void Outline(PixelImage& out, PixelRect pixels);
  /// Clears what the last picture covered outside `now`.
  void ClearOutside(PixelImage& out, PixelRect now) const;

  // The field covers the box the particles reach (samples bx0.., by0.. of the whole picture's
  // field), fw x fh samples, inside a border of empty samples: one on the left, top and
  // bottom, three on the right (the splat adds four samples of a row at a time).
  int bx0_ = 0, by0_ = 0, fw_ = 0, fh_ = 0;
  int stride() const { return fw_ + 4; }
  // Planes of `plane_` samples (a multiple of four): the weight, then the weighted r, g, b and
  // a sums.
  std::vector<float> field_;
  size_t plane_ = 0;
  // Per sample, so pixels only look its colour up: RGBA bytes where the liquid is fully
  // opaque, and the unrounded alpha that the edge's ramp scales.
  std::vector<uint32_t> solid_;
  std::vector<float> alpha_;
  std::vector<uint8_t> spare_;  // where a square's pixel row off the picture goes
  PixelRect drawn_;             // what the last picture covers
};

}  // namespace lumen
