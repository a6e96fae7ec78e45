#include "platform/liquid/liquid_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/liquid/liquid_system.h"

namespace lumen {

namespace {
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

void LiquidRenderer::Draw(const LiquidSystem& system, Rect world, float ppu, PixelImage& out) {
  const int w = std::max(1, static_cast<int>(std::lround(world.width * ppu)));
  const int h = std::max(1, static_cast<int>(std::lround(world.height * ppu)));
  if (out.width != w || out.height != h) {
    out.Resize(w, h);
    drawn_ = {};
  }
  out.world = world;
  ++out.version;
  // Only what the last picture covered needs clearing.
  for (int y = drawn_.y; y < drawn_.y + drawn_.height; ++y)
    std::memset(out.At(drawn_.x, y), 0, static_cast<size_t>(drawn_.width) * 4);
  drawn_ = {};
  out.content = PixelRect{};

  // The density field is smooth, so it is summed at half the picture's resolution and
  // interpolated when thresholded; only the box the particles reach is touched.
  const LiquidSolver& s = system.solver();
  const size_t n = s.count();
  const float* xs = s.xs();
  const float* ys = s.ys();
  const uint32_t* slots = s.slots();
  const float fs = 1.0f / kFieldStep;
  const float fppu = ppu * fs;
  const int w2 = (w + kFieldStep - 1) / kFieldStep + 1, h2 = (h + kFieldStep - 1) / kFieldStep + 1;
  float reach = 0;
  for (size_t i = 0; i < n; ++i) reach = std::max(reach, s.radiusOf(slots[i]));
  reach = reach * std::max(influence, 1.0f) * fppu + 1;
  int bx0 = w2, by0 = h2, bx1 = -1, by1 = -1;
  for (size_t i = 0; i < n; ++i) {
    const float cx = (xs[i] - world.x) * fppu, cy = (world.yMax() - ys[i]) * fppu;
    if (cx < -reach || cy < -reach || cx > w2 + reach || cy > h2 + reach) continue;
    bx0 = std::min(bx0, static_cast<int>(cx - reach));
    bx1 = std::max(bx1, static_cast<int>(cx + reach));
    by0 = std::min(by0, static_cast<int>(cy - reach));
    by1 = std::max(by1, static_cast<int>(cy + reach));
  }
  bx0 = std::max(bx0, 0), by0 = std::max(by0, 0), bx1 = std::min(bx1, w2 - 1), by1 = std::min(by1, h2 - 1);
  if (bx1 < bx0 || by1 < by0) return;
  const int fw = bx1 - bx0 + 1, fh = by1 - by0 + 1;
  const size_t fieldSize = static_cast<size_t>(fw) * fh;
  // One plane per channel, so the inner loops run over contiguous floats.
  field_.assign(fieldSize * 5, 0.0f);
  float* W = field_.data();
  float* Rp = W + fieldSize;
  float* Gp = Rp + fieldSize;
  float* Bp = Gp + fieldSize;
  float* Ap = Bp + fieldSize;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t slot = slots[i];
    const bool soft = (s.flags(slot) & LiquidSolver::kGlow) != 0;
    const float R = s.radiusOf(slot) * (soft ? influence : 1.0f) * fppu;
    if (R <= 0) continue;
    // Field sample (i, j) sits at the centre of field cell i, j; row 0 at the top.
    const float cx = (xs[i] - world.x) * fppu - 0.5f - bx0;
    const float cy = (world.yMax() - ys[i]) * fppu - 0.5f - by0;
    const int x0 = std::max(0, static_cast<int>(std::ceil(cx - R))), x1 = std::min(fw - 1, static_cast<int>(cx + R));
    const int y0 = std::max(0, static_cast<int>(std::ceil(cy - R))), y1 = std::min(fh - 1, static_cast<int>(cy + R));
    if (x1 < x0 || y1 < y0) continue;
    const float invR2 = 1.0f / (R * R);
    const Color c = s.color(slot);
    for (int y = y0; y <= y1; ++y) {
      const float dy = y - cy;
      const float qy = dy * dy * invR2;
      if (qy >= 1) continue;
      const size_t row = static_cast<size_t>(y) * fw;
      for (int x = x0; x <= x1; ++x) {
        const float dx = x - cx;
        const float q = dx * dx * invR2 + qy;
        if (q >= 1) continue;
        // Hard grains weigh fully everywhere inside their disc.
        const float k = soft ? (1 - q) * (1 - q) : 1.0f;
        const size_t at = row + x;
        W[at] += k;
        Rp[at] += k * c.r;
        Gp[at] += k * c.g;
        Bp[at] += k * c.b;
        Ap[at] += k * c.a;
      }
    }
  }
  // Each sample's colour once, so pixels only look it up.
  colour_.resize(fieldSize);
  for (size_t k = 0; k < fieldSize; ++k) {
    const float inv = W[k] > 0 ? 1.0f / W[k] : 0.0f;
    Sample& sm = colour_[k];
    sm.a = Ap[k] * inv;
    const uint8_t rgba[4] = {Byte(Rp[k] * inv), Byte(Gp[k] * inv), Byte(Bp[k] * inv), Byte(sm.a)};
    std::memcpy(&sm.solid, rgba, 4);
  }
  const float lo = threshold - softness, hi = threshold + softness, invSpan = 1.0f / (2 * softness);
  // Between four samples the interpolated field stays within their range: a square whose
  // corners are all past the edge's ramp is solid, one with all below it is empty.
  kind_.resize(fieldSize);
  for (int j = 0; j < fh; ++j)
    for (int i = 0; i < fw; ++i) {
      const size_t k = static_cast<size_t>(j) * fw + i;
      const size_t r = i + 1 < fw ? k + 1 : k, d = j + 1 < fh ? fw : 0;
      const float a = W[k], b = W[r], c = W[k + d], e = W[r + d];
      const float mn = std::min(std::min(a, b), std::min(c, e)), mx = std::max(std::max(a, b), std::max(c, e));
      kind_[k] = mx <= lo ? kEmpty : (mn >= hi && i + 1 < fw && j + 1 < fh ? kSolid : kEdge);
    }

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
    c.inside = i >= 0 && i < fw;
  }
  for (int y = py0; y <= py1; ++y) {
    const float v = (y + 0.5f) * fs - 0.5f - by0;
    const int j = static_cast<int>(std::floor(v));
    const float ty = v - j;
    const int j0 = std::clamp(j, 0, fh - 1), j1 = std::clamp(j + 1, 0, fh - 1);
    const float wy0 = (j < 0 || j >= fh) ? 0 : 1 - ty, wy1 = (j + 1 < 0 || j + 1 >= fh) ? 0 : ty;
    const float* row0 = W + static_cast<size_t>(j0) * fw;
    const float* row1 = W + static_cast<size_t>(j1) * fw;
    const Sample* near = colour_.data() + static_cast<size_t>(ty < 0.5f ? j0 : j1) * fw;
    const uint8_t* kinds = j >= 0 && j < fh ? kind_.data() + static_cast<size_t>(j) * fw : nullptr;
    uint8_t* px = out.At(px0, y);
    for (const Column& c : cols_) {
      if (kinds && c.inside) {
        const uint8_t kd = kinds[c.i0];
        if (kd == kEmpty) {
          px += 4;
          continue;
        }
        if (kd == kSolid) {
          std::memcpy(px, &near[c.nearest].solid, 4);
          px += 4;
          continue;
        }
      }
      // The outline comes from the interpolated field; the colour from the nearest sample.
      const float f = (row0[c.i0] * c.w0 + row0[c.i1] * c.w1) * wy0 + (row1[c.i0] * c.w0 + row1[c.i1] * c.w1) * wy1;
      if (f > lo) {
        float t = std::min(1.0f, (f - lo) * invSpan);
        t = t * t * (3 - 2 * t);
        const Sample& sm = near[c.nearest];
        std::memcpy(px, &sm.solid, 3);
        px[3] = Byte(sm.a * t);
      }
      px += 4;
    }
  }
  drawn_ = {px0, py0, px1 - px0 + 1, py1 - py0 + 1};
  out.content = drawn_;
}

}  // namespace lumen
