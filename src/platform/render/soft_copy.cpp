#include "platform/render/soft_copy.h"

#include <cstdint>

namespace lumen {

namespace {

struct Modulation {
  uint32_t r, g, b, a;
  bool color, alpha;
};

// The texel with the copy's colour and alpha modulation, each channel rounded down in 255ths
// (SDL's copy without blending writes exactly this).
inline uint32_t Modulate(uint32_t s, const Modulation& m) {
  if (!m.color && !m.alpha) return s;
  uint32_t sr = (s >> 16) & 0xff, sg = (s >> 8) & 0xff, sb = s & 0xff, sa = s >> 24;
  if (m.color) {
    sr = sr * m.r / 255;
    sg = sg * m.g / 255;
    sb = sb * m.b / 255;
  }
  if (m.alpha) sa = sa * m.a / 255;
  return sa << 24 | sr << 16 | sg << 8 | sb;
}

// SDL's generic blitter: modulate, premultiply, then dst = src + (1 - a) * dst, each step
// rounded down in 255ths. A texel that ends see-through leaves dst as it is, an opaque one
// replaces it: the arithmetic gives exactly that.
inline uint32_t BlendGeneric(uint32_t s, uint32_t d, const Modulation& m) {
  s = Modulate(s, m);
  uint32_t sr = (s >> 16) & 0xff, sg = (s >> 8) & 0xff, sb = s & 0xff;
  const uint32_t sa = s >> 24;
  if (sa == 0) return d;
  if (sa == 255) return s;
  sr = sr * sa / 255;
  sg = sg * sa / 255;
  sb = sb * sa / 255;
  const uint32_t k = 255 - sa;
  const uint32_t dr = sr + k * ((d >> 16) & 0xff) / 255, dg = sg + k * ((d >> 8) & 0xff) / 255;
  const uint32_t db = sb + k * (d & 0xff) / 255, da = sa + k * (d >> 24) / 255;
  return da << 24 | dr << 16 | dg << 8 | db;
}

// SDL's unscaled per-pixel alpha blitter on x86 (MMX): each channel (alpha weighted by 255)
// as (s * a >> 8) + (d * (255 - a) >> 8). The sum stays under 256, so red and blue can be
// worked out side by side in one word, each product rounded down on its own.
inline uint32_t BlendUnscaled(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const uint32_t k = 255 - a;
  const uint32_t rb = ((((s & 0xff00ff) * a) >> 8) & 0xff00ff) + ((((d & 0xff00ff) * k) >> 8) & 0xff00ff);
  const uint32_t g = ((((s >> 8) & 0xff) * a) >> 8) + ((((d >> 8) & 0xff) * k) >> 8);
  const uint32_t alpha = ((a * 255) >> 8) + (((d >> 24) * k) >> 8);
  return alpha << 24 | rb | g << 8;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

bool SoftScaledCopy(const SDL_Surface* from, const SDL_Rect& src, SDL_Surface* to, const SDL_Rect& dst,
                    const SDL_Rect& clip, SDL_Color mod, bool blend) {
  if (!from || !to || from->format->format != SDL_PIXELFORMAT_ARGB8888 || to->format->format != SDL_PIXELFORMAT_ARGB8888)
    return false;
  if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0 || (src.w == dst.w && src.h == dst.h)) return false;
  if (src.x < 0 || src.y < 0 || src.x + src.w > from->w || src.y + src.h > from->h) return false;
  const SDL_Rect bounds{0, 0, to->w, to->h};
  SDL_Rect visible;
  if (!SDL_IntersectRect(&clip, &bounds, &visible)) return true;
  const Modulation m{mod.r, mod.g, mod.b, mod.a, (mod.r & mod.g & mod.b) != 255, mod.a != 255};
  // Inside the surface SDL blends while it scales, in its generic blitter, and clips the
  // source by floating-point arithmetic this does not repeat. A copy that leaves the surface
  // it scales whole into a scratch surface, then blends that unscaled and clipped.
  const bool inside = Contains(bounds, dst);
  if (inside && (!blend || !Contains(visible, dst))) return false;
  SDL_Rect area;
  if (!SDL_IntersectRect(&dst, &visible, &area)) return true;
  const bool generic = inside || m.color || m.alpha;
  // Nearest texel under each pixel's centre, in 16.16 steps, as SDL samples.
  const uint32_t incx = (static_cast<uint32_t>(src.w) << 16) / static_cast<uint32_t>(dst.w);
  const uint32_t incy = (static_cast<uint32_t>(src.h) << 16) / static_cast<uint32_t>(dst.h);
  const auto* base = static_cast<const uint8_t*>(from->pixels) + src.y * from->pitch + src.x * 4;
  for (int y = area.y; y < area.y + area.h; ++y) {
    const uint32_t sy = (incy / 2 + static_cast<uint32_t>(y - dst.y) * incy) >> 16;
    const auto* row = reinterpret_cast<const uint32_t*>(base + static_cast<ptrdiff_t>(sy) * from->pitch);
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + static_cast<ptrdiff_t>(y) * to->pitch);
    uint32_t posx = incx / 2 + static_cast<uint32_t>(area.x - dst.x) * incx;
    if (!blend) {
      for (int x = area.x; x < area.x + area.w; ++x, posx += incx) out[x] = Modulate(row[posx >> 16], m);
    } else if (generic) {
      for (int x = area.x; x < area.x + area.w; ++x, posx += incx) out[x] = BlendGeneric(row[posx >> 16], out[x], m);
    } else {
      for (int x = area.x; x < area.x + area.w; ++x, posx += incx) out[x] = BlendUnscaled(row[posx >> 16], out[x]);
    }
  }
  return true;
}

}  // namespace lumen
