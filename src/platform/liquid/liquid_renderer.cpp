#include "platform/liquid/liquid_renderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "platform/liquid/liquid_system.h"

namespace lumen {

namespace {
// Four lanes (GCC and Clang vector extensions, SSE or NEON underneath): a square's four
// pixels, or a sample's four channels.
using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));
using U4 = uint32_t __attribute__((vector_size(16)));
static_assert(std::endian::native == std::endian::little, "pixels are packed as little-endian RGBA words");

F4 Clamp01(F4 v) {
  v = v > 0.0f ? v : F4{};
  return v < 1.0f ? v : F4{} + 1.0f;
}
// Channels in [0, 1] to bytes, rounded.
U4 Bytes(F4 v) { return reinterpret_cast<U4>(__builtin_convertvector(Clamp01(v) * 255.0f + 0.5f, I4)); }
F4 Load4(const float* p) {
  F4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void Store4(float* p, F4 v) { std::memcpy(p, &v, sizeof v); }
U4 LoadU4(const uint32_t* p) {
  U4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
// Eight pixels: l[0], r[0], l[1], r[1], ...
void StoreInterleaved(uint8_t* px, U4 l, U4 r) {
  const U4 lo = __builtin_shufflevector(l, r, 0, 4, 1, 5), hi = __builtin_shufflevector(l, r, 2, 6, 3, 7);
  std::memcpy(px, &lo, sizeof lo);
  std::memcpy(px + sizeof lo, &hi, sizeof hi);
}
using Quad = std::array<uint32_t, 4>;  // a square's pixels

// The rows [y0, y1) of columns [x0, x1).
void ClearSpan(PixelImage& out, int y0, int y1, int x0, int x1) {
  if (x1 <= x0) return;
  for (int y = y0; y < y1; ++y) std::memset(out.At(x0, y), 0, static_cast<size_t>(x1 - x0) * 4);
}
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

  // The box of field samples the particles reach.
  const LiquidSolver& s = system.solver();
  const size_t n = s.count();
  const float* xs = s.xs();
  const float* ys = s.ys();
  const uint32_t* slots = s.slots();
  const float fppu = ppu / kFieldStep;
  const int w2 = (w + kFieldStep - 1) / kFieldStep + 1, h2 = (h + kFieldStep - 1) / kFieldStep + 1;
  float reach = 0;
  for (size_t i = 0; i < n; ++i) reach = std::max(reach, s.radiusOf(slots[i]));
  reach = reach * std::max(influence, 1.0f) * fppu + 1;
  int bx0 = w2, by0 = h2, bx1 = -1, by1 = -1;
  for (size_t i = 0; i < n; ++i) {
    const float cx = (xs[i] - world.x) * fppu, cy = (world.yMax() - ys[i]) * fppu;
    if (!(cx >= -reach && cy >= -reach && cx <= w2 + reach && cy <= h2 + reach)) continue;  // NaN too
    bx0 = std::min(bx0, static_cast<int>(cx - reach));
    bx1 = std::max(bx1, static_cast<int>(cx + reach));
    by0 = std::min(by0, static_cast<int>(cy - reach));
    by1 = std::max(by1, static_cast<int>(cy + reach));
  }
  bx0 = std::max(bx0, 0), by0 = std::max(by0, 0), bx1 = std::min(bx1, w2 - 1), by1 = std::min(by1, h2 - 1);
  if (bx1 < bx0 || by1 < by0) {
    ClearOutside(out, {});
    drawn_ = {};
    out.content = PixelRect{};
    return;
  }
  bx0_ = bx0, by0_ = by0, fw_ = bx1 - bx0 + 1, fh_ = by1 - by0 + 1;
  Splat(system, world, fppu);
  Colour();
  // Square i of the field (between samples i and i + 1) covers pixels 2 (bx0 + i) + 1 and + 2.
  const int px0 = std::max(0, kFieldStep * bx0 - 1), px1 = std::min(w - 1, kFieldStep * (bx1 + 1));
  const int py0 = std::max(0, kFieldStep * by0 - 1), py1 = std::min(h - 1, kFieldStep * (by1 + 1));
  const PixelRect now{px0, py0, px1 - px0 + 1, py1 - py0 + 1};
  ClearOutside(out, now);
  Outline(out, now);
  drawn_ = now;
  out.content = now;
}

void LiquidRenderer::ClearOutside(PixelImage& out, PixelRect now) const {
  const PixelRect& was = drawn_;
  if (was.empty()) return;
  const int wy1 = was.y + was.height, wx1 = was.x + was.width;
  if (now.empty()) {
    ClearSpan(out, was.y, wy1, was.x, wx1);
    return;
  }
  const int ny1 = now.y + now.height, nx1 = now.x + now.width;
  ClearSpan(out, was.y, std::min(wy1, now.y), was.x, wx1);
  ClearSpan(out, std::max(was.y, ny1), wy1, was.x, wx1);
  const int y0 = std::max(was.y, now.y), y1 = std::min(wy1, ny1);
  ClearSpan(out, y0, y1, was.x, std::min(wx1, now.x));
  ClearSpan(out, y0, y1, std::max(was.x, nx1), wx1);
}

void LiquidRenderer::Splat(const LiquidSystem& system, Rect world, float fppu) {
  const LiquidSolver& s = system.solver();
  const size_t n = s.count();
  const float* xs = s.xs();
  const float* ys = s.ys();
  const uint32_t* slots = s.slots();
  const int fw = fw_, fh = fh_, stride = this->stride();
  plane_ = (static_cast<size_t>(stride) * (fh + 2) + 3) & ~size_t{3};
  field_.assign(plane_ * 5, 0.0f);
  // Sample (0, 0) of the box, past the border, in each plane.
  float* W = field_.data() + stride + 1;
  const ptrdiff_t plane = static_cast<ptrdiff_t>(plane_);
  const F4 lane{0, 1, 2, 3};
  const F4 one = F4{} + 1.0f;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t slot = slots[i];
    const bool soft = (s.flags(slot) & LiquidSolver::kGlow) != 0;
    const float R = s.radiusOf(slot) * (soft ? influence : 1.0f) * fppu;
    if (R <= 0) continue;
    // Field sample (i, j) sits at the centre of field cell i, j; row 0 at the top.
    const float cx = (xs[i] - world.x) * fppu - 0.5f - bx0_;
    const float cy = (world.yMax() - ys[i]) * fppu - 0.5f - by0_;
    if (!(cx + R >= 0 && cy + R >= 0 && cx - R <= fw && cy - R <= fh)) continue;  // off the box, or NaN
    const int x0 = std::max(0, static_cast<int>(std::ceil(cx - R))), x1 = std::min(fw - 1, static_cast<int>(cx + R));
    const int y0 = std::max(0, static_cast<int>(std::ceil(cy - R))), y1 = std::min(fh - 1, static_cast<int>(cy + R));
    if (x1 < x0 || y1 < y0) continue;
    const float invR2 = 1.0f / (R * R);
    const Color c = s.color(slot);
    const float rgba[4] = {c.r, c.g, c.b, c.a};
    for (int y = y0; y <= y1; ++y) {
      const float dy = y - cy;
      const float qy = dy * dy * invR2;
      if (qy >= 1) continue;
      float* wr = W + static_cast<ptrdiff_t>(y) * stride;
      // Four samples at a time: those outside the disc, or past the box, add nothing.
      for (int x = x0; x <= x1; x += 4) {
        const F4 dx = (static_cast<float>(x) + lane) - cx;
        const F4 q = dx * dx * invR2 + qy;
        F4 k;
        if (soft) {
          const F4 m = 1.0f - q;
          k = m > 0.0f ? m : F4{};
          k *= k;
        } else {
          k = q < 1.0f ? one : F4{};  // hard grains weigh fully everywhere inside their disc
        }
        k = (static_cast<float>(x1 - x) - lane) >= 0.0f ? k : F4{};
        Store4(wr + x, Load4(wr + x) + k);
        for (int ch = 0; ch < 4; ++ch) {
          float* p = wr + x + (ch + 1) * plane;
          Store4(p, Load4(p) + k * rgba[ch]);
        }
      }
    }
  }
}

void LiquidRenderer::Colour() {
  solid_.resize(plane_);
  alpha_.resize(plane_);
  const float* W = field_.data();
  const float* R = W + plane_;
  const float* G = R + plane_;
  const float* B = G + plane_;
  const float* A = B + plane_;
  for (size_t k = 0; k < plane_; k += 4) {
    // Where nothing weighs, nothing was painted either.
    const F4 w = Load4(W + k);
    const F4 inv = 1.0f / (w > FLT_MIN ? w : F4{} + FLT_MIN);
    const F4 a = Load4(A + k) * inv;
    const U4 rgba = Bytes(Load4(R + k) * inv) | Bytes(Load4(G + k) * inv) << 8 | Bytes(Load4(B + k) * inv) << 16 |
                    Bytes(a) << 24;
    std::memcpy(&solid_[k], &rgba, sizeof rgba);
    Store4(&alpha_[k], a);
  }
}

void LiquidRenderer::Outline(PixelImage& out, PixelRect pixels) {
  const float lo = threshold - softness, invSpan = 1.0f / (2 * softness);
  const int stride = this->stride();
  const int px1 = pixels.x + pixels.width - 1, py1 = pixels.y + pixels.height - 1;
  // Square i lies between samples i and i + 1 of a row (indices from the left border, 0) and
  // covers pixels xa(i) and xa(i) + 1, a quarter and three quarters of the way across it.
  const auto xa = [&](int i) { return kFieldStep * (bx0_ + i - 1) + 1; };
  // Squares whose two columns both lie in the picture.
  const int iFirst = std::max(0, (pixels.x - kFieldStep * bx0_ + kFieldStep) / kFieldStep);
  const int iLast = std::min(fw_, (px1 - kFieldStep * bx0_ + kFieldStep) / kFieldStep - 1);
  spare_.resize(static_cast<size_t>(out.width) * 4);
  // Pixels of the liquid: the alpha from the field `f` interpolated at the pixel and the edge's
  // ramp (fully opaque a little past the threshold, so inside the liquid every pixel is its
  // nearest sample's colour), the colour from that sample.
  const auto pixels4 = [&](F4 f, F4 alpha, U4 solid) {
    F4 t = Clamp01((f - lo) * invSpan);
    t = t * t * (3 - 2 * t);
    return f > lo ? ((solid & 0xffffffu) | Bytes(alpha * t) << 24) : U4{};
  };
  // One square's pixels, in lane order top-left, top-right, bottom-left, bottom-right.
  const F4 wTop{0.75f, 0.75f, 0.25f, 0.25f}, wBottom{0.25f, 0.25f, 0.75f, 0.75f};
  const auto quad = [&](const float* W0, const float* W1, const uint32_t* S0, const uint32_t* S1, const float* A0,
                        const float* A1, int i) {
    const float a = W0[i], b = W0[i + 1], c = W1[i], e = W1[i + 1];
    const F4 top = F4{a, b, a, b} * 0.75f + F4{b, a, b, a} * 0.25f;
    const F4 bottom = F4{c, e, c, e} * 0.75f + F4{e, c, e, c} * 0.25f;
    const U4 q = pixels4(top * wTop + bottom * wBottom, F4{A0[i], A0[i + 1], A1[i], A1[i + 1]},
                         U4{S0[i], S0[i + 1], S1[i], S1[i + 1]});
    Quad px;
    std::memcpy(px.data(), &q, sizeof q);
    return px;
  };
  for (int j = -1; j < fh_; ++j) {
    const int ya = kFieldStep * (by0_ + j) + 1, yb = ya + 1;
    const bool hasA = ya >= pixels.y && ya <= py1, hasB = yb >= pixels.y && yb <= py1;
    if (!hasA && !hasB) continue;
    uint8_t* rowA = hasA ? out.At(0, ya) : spare_.data();
    uint8_t* rowB = hasB ? out.At(0, yb) : spare_.data();
    const size_t top = static_cast<size_t>(j + 1) * stride;
    const float* W0 = field_.data() + top;
    const float* W1 = W0 + stride;
    // Past the first and last samples above the threshold the row is empty.
    int s0 = 0, s1 = fw_ + 1;
    while (s0 <= s1 && std::max(W0[s0], W1[s0]) <= lo) ++s0;
    while (s1 >= s0 && std::max(W0[s1], W1[s1]) <= lo) --s1;
    const int i0 = std::max(iFirst, s0 - 1), i1 = std::min(iLast, s1);
    const int x0 = i1 >= i0 ? xa(i0) : px1 + 1, x1 = i1 >= i0 ? xa(i1) + 1 : px1;
    for (uint8_t* row : {rowA, rowB}) {
      std::memset(row + pixels.x * 4, 0, static_cast<size_t>(std::max(0, x0 - pixels.x)) * 4);
      std::memset(row + (x1 + 1) * 4, 0, static_cast<size_t>(std::max(0, px1 - x1)) * 4);
    }
    const uint32_t* S0 = solid_.data() + top;
    const float* A0 = alpha_.data() + top;
    const uint32_t* S1 = S0 + stride;
    const float* A1 = A0 + stride;
    // Four squares at a time: the left and the right pixel of each in its own lanes.
    int i = i0;
    for (; i + 3 <= i1; i += 4) {
      const F4 a = Load4(W0 + i), b = Load4(W0 + i + 1), c = Load4(W1 + i), e = Load4(W1 + i + 1);
      const F4 tl = a * 0.75f + b * 0.25f, tr = b * 0.75f + a * 0.25f;
      const F4 bl = c * 0.75f + e * 0.25f, br = e * 0.75f + c * 0.25f;
      const U4 topL = pixels4(tl * 0.75f + bl * 0.25f, Load4(A0 + i), LoadU4(S0 + i));
      const U4 topR = pixels4(tr * 0.75f + br * 0.25f, Load4(A0 + i + 1), LoadU4(S0 + i + 1));
      const U4 bottomL = pixels4(tl * 0.25f + bl * 0.75f, Load4(A1 + i), LoadU4(S1 + i));
      const U4 bottomR = pixels4(tr * 0.25f + br * 0.75f, Load4(A1 + i + 1), LoadU4(S1 + i + 1));
      const int x = xa(i) * 4;
      StoreInterleaved(rowA + x, topL, topR);
      StoreInterleaved(rowB + x, bottomL, bottomR);
    }
    for (; i <= i1; ++i) {
      const Quad q = quad(W0, W1, S0, S1, A0, A1, i);
      const int x = xa(i) * 4;
      std::memcpy(rowA + x, &q[0], 8);
      std::memcpy(rowB + x, &q[2], 8);
    }
    // The picture's first and last columns may cut a square in half.
    for (int i : {iFirst - 1, iLast + 1}) {
      if (i < 0 || i > fw_) continue;
      const Quad q = quad(W0, W1, S0, S1, A0, A1, i);
      for (int k = 0; k < 2; ++k) {
        const int x = xa(i) + k;
        if (x < pixels.x || x > px1) continue;
        std::memcpy(rowA + x * 4, &q[k], 4);
        std::memcpy(rowB + x * 4, &q[2 + k], 4);
      }
    }
  }
}

}  // namespace lumen
