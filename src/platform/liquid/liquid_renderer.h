#pragma once
// Draws a scene's liquid as one surface: every particle adds a soft disc to a low-resolution
// density field, read straight from the solver's arrays; the field is thresholded into the
// liquid's outline and coloured by the particles' colours. Particles without glow are drawn
// as hard grains. CPU work; the picture says which part holds liquid, so only that part is
// cleared, uploaded and drawn.
#include <vector>

#include "platform/core/math.h"
#include "platform/destructible/pixel_image.h"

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
  static constexpr int kFieldStep = 2;  // picture pixels per density sample
  std::vector<float> field_;  // weight, r, g, b, a planes
  struct Column {
    int i0, i1, nearest;
    float w0, w1;
    bool inside;  // i0 is the left sample of the square the pixel lies in
  };
  std::vector<Column> cols_;
  struct Sample {
    uint32_t solid;  // RGBA bytes where the liquid is fully opaque
    float a;
  };
  std::vector<Sample> colour_;  // per field sample
  enum : uint8_t { kEmpty, kEdge, kSolid };
  std::vector<uint8_t> kind_;  // per square of four samples, from its top-left one
  PixelRect drawn_;             // what the last picture covers
};

}  // namespace lumen
