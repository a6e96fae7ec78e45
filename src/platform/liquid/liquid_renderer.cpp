#include "platform/liquid/liquid_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/liquid/liquid_system.h"

namespace lumen {

void LiquidRenderer::Draw(const LiquidSystem& system, Rect world, float ppu, PixelImage& out) {
  const int w = std::max(1, static_cast<int>(std::ceil(world.width * ppu)));
  const int h = std::max(1, static_cast<int>(std::ceil(world.height * ppu)));
  if (out.width != w || out.height != h) out.Resize(w, h);
  out.world = world;
  std::memset(out.rgba.data(), 0, out.rgba.size());
  ++out.version;

  // The density field is smooth, so it is summed at half the picture's resolution and
  // interpolated when thresholded; only the box the particles reach is touched.
  const float fs = 1.0f / kFieldStep;
  const float fppu = ppu * fs;
  const int w2 = (w + kFieldStep - 1) / kFieldStep + 1, h2 = (h + kFieldStep - 1) / kFieldStep + 1;
  int bx0 = w2, by0 = h2, bx1 = -1, by1 = -1;
  system.ForEachParticle([&](const LiquidSystem::ParticleView& p) {
    const float R = p.radius * (p.glow ? influence : 1.0f) * fppu + 1;
    const float cx = (p.position.x - world.x) * fppu, cy = (world.yMax() - p.position.y) * fppu;
    bx0 = std::min(bx0, std::max(0, static_cast<int>(cx - R)));
    bx1 = std::max(bx1, std::min(w2 - 1, static_cast<int>(cx + R)));
    by0 = std::min(by0, std::max(0, static_cast<int>(cy - R)));
    by1 = std::max(by1, std::min(h2 - 1, static_cast<int>(cy + R)));
  });
  if (bx1 < bx0 || by1 < by0) return;
  const int fw = bx1 - bx0 + 1, fh = by1 - by0 + 1;
  const size_t n = static_cast<size_t>(fw) * fh;
  // One plane per channel, so the inner loops run over contiguous floats.
  field_.assign(n * 5, 0.0f);
  float* W = field_.data();
  float* Rp = W + n;
  float* Gp = Rp + n;
  float* Bp = Gp + n;
  float* Ap = Bp + n;

  system.ForEachParticle([&](const LiquidSystem::ParticleView& p) {
    const bool soft = p.glow;
    const float R = p.radius * (soft ? influence : 1.0f) * fppu;
    if (R <= 0) return;
    // Field sample (i, j) sits at the centre of field cell i, j.
    const float cx = (p.position.x - world.x) * fppu - 0.5f - bx0;
    const float cy = (world.yMax() - p.position.y) * fppu - 0.5f - by0;  // row 0 at the top
    const int x0 = std::max(0, static_cast<int>(std::ceil(cx - R))), x1 = std::min(fw - 1, static_cast<int>(cx + R));
    const int y0 = std::max(0, static_cast<int>(std::ceil(cy - R))), y1 = std::min(fh - 1, static_cast<int>(cy + R));
    const float invR2 = 1.0f / (R * R);
    const float cr = p.color.r, cg = p.color.g, cb = p.color.b, ca = p.color.a;
    for (int y = y0; y <= y1; ++y) {
      const float dy = y - cy;
      const float qy = dy * dy * invR2;
      if (qy >= 1) continue;
      const size_t row = static_cast<size_t>(y) * fw;
      for (int x = x0; x <= x1; ++x) {
        const float dx = x - cx;
        const float q = dx * dx * invR2 + qy;
        // Hard grains weigh fully everywhere inside their disc.
        const float k = q < 1 ? (soft ? (1 - q) * (1 - q) : 1.0f) : 0.0f;
        const size_t i = row + x;
        W[i] += k;
        Rp[i] += k * cr;
        Gp[i] += k * cg;
        Bp[i] += k * cb;
        Ap[i] += k * ca;
      }
    }
  });

  const float lo = threshold - softness, invSpan = 1.0f / (2 * softness);
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  const int px0 = std::max(0, bx0 * kFieldStep - kFieldStep), px1 = std::min(w - 1, (bx1 + 1) * kFieldStep);
  const int py0 = std::max(0, by0 * kFieldStep - kFieldStep), py1 = std::min(h - 1, (by1 + 1) * kFieldStep);
  // Column weights are the same on every row.
  cols_.resize(static_cast<size_t>(px1 - px0 + 1));
  for (int x = px0; x <= px1; ++x) {
    const float u = (x + 0.5f) * fs - 0.5f - bx0;
    const int i = static_cast<int>(std::floor(u));
    const float tx = u - i;
    Column& c = cols_[x - px0];
    c.i0 = std::clamp(i, 0, fw - 1);
    c.i1 = std::clamp(i + 1, 0, fw - 1);
    c.w0 = (i < 0 || i >= fw) ? 0 : 1 - tx;
    c.w1 = (i + 1 < 0 || i + 1 >= fw) ? 0 : tx;
    c.nearest = tx < 0.5f ? c.i0 : c.i1;
  }
  for (int y = py0; y <= py1; ++y) {
    const float v = (y + 0.5f) * fs - 0.5f - by0;
    const int j = static_cast<int>(std::floor(v));
    const float ty = v - j;
    const int j0 = std::clamp(j, 0, fh - 1), j1 = std::clamp(j + 1, 0, fh - 1);
    const float wy0 = (j < 0 || j >= fh) ? 0 : 1 - ty, wy1 = (j + 1 < 0 || j + 1 >= fh) ? 0 : ty;
    const float* row0 = W + static_cast<size_t>(j0) * fw;
    const float* row1 = W + static_cast<size_t>(j1) * fw;
    const size_t nearRow = static_cast<size_t>(ty < 0.5f ? j0 : j1) * fw;
    uint8_t* px = out.At(px0, y);
    for (const Column& c : cols_) {
      // The outline comes from the interpolated field; the colour from the nearest sample.
      const float f = (row0[c.i0] * c.w0 + row0[c.i1] * c.w1) * wy0 + (row1[c.i0] * c.w0 + row1[c.i1] * c.w1) * wy1;
      if (f > lo) {
        float t = std::min(1.0f, (f - lo) * invSpan);
        t = t * t * (3 - 2 * t);
        const size_t k = nearRow + c.nearest;
        const float inv = W[k] > 0 ? 1.0f / W[k] : 0.0f;
        px[0] = byte(Rp[k] * inv);
        px[1] = byte(Gp[k] * inv);
        px[2] = byte(Bp[k] * inv);
        px[3] = byte(Ap[k] * inv * t);
      }
      px += 4;
    }
  }
}

}  // namespace lumen
