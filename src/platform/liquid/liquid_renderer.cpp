#include "platform/liquid/liquid_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/liquid/liquid_system.h"

namespace lumen {

void LiquidRenderer::Draw(const LiquidSystem& system, Rect world, float ppu, PixelImage& out) {
  const int w = std::max(1, static_cast<int>(std::ceil(world.width * ppu)));
  const int h = std::max(1, static_cast<int>(std::ceil(world.height * ppu)));
  if (out.width != w || out.height != h) out.Resize(w, h);
  out.world = world;
  field_.assign(static_cast<size_t>(w) * h * 5, 0.0f);
  float* F = field_.data();

  system.ForEachParticle([&](const LiquidSystem::ParticleView& p) {
    const bool soft = p.glow;
    const float R = p.radius * (soft ? influence : 1.0f) * ppu;
    if (R <= 0) return;
    const float cx = (p.position.x - world.x) * ppu;
    const float cy = (world.yMax() - p.position.y) * ppu;  // row 0 at the top
    const int x0 = std::max(0, static_cast<int>(cx - R)), x1 = std::min(w - 1, static_cast<int>(cx + R));
    const int y0 = std::max(0, static_cast<int>(cy - R)), y1 = std::min(h - 1, static_cast<int>(cy + R));
    const float invR2 = 1.0f / (R * R);
    for (int y = y0; y <= y1; ++y) {
      const float dy = y + 0.5f - cy;
      float* row = F + static_cast<size_t>(y) * w * 5;
      for (int x = x0; x <= x1; ++x) {
        const float dx = x + 0.5f - cx;
        const float q = (dx * dx + dy * dy) * invR2;
        if (q >= 1) continue;
        // Hard grains weigh fully everywhere inside their disc.
        const float k = soft ? (1 - q) * (1 - q) : 1.0f;
        float* c = row + x * 5;
        c[0] += k;
        c[1] += k * p.color.r;
        c[2] += k * p.color.g;
        c[3] += k * p.color.b;
        c[4] += k * p.color.a;
      }
    }
  });

  const float lo = threshold - softness, span = 2 * softness;
  uint8_t* px = out.rgba.data();
  for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i, px += 4) {
    const float* c = F + i * 5;
    if (c[0] <= lo) {
      px[0] = px[1] = px[2] = px[3] = 0;
      continue;
    }
    float t = std::min(1.0f, (c[0] - lo) / span);
    t = t * t * (3 - 2 * t);
    const float inv = 1.0f / c[0];
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    px[0] = byte(c[1] * inv);
    px[1] = byte(c[2] * inv);
    px[2] = byte(c[3] * inv);
    px[3] = byte(c[4] * inv * t);
  }
  ++out.version;
}

}  // namespace lumen
