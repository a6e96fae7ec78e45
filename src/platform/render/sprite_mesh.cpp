/*
 * Works out the corners and texture coordinates of a sprite's quads and hands them to the painter.
 * Positions stay in local units until toScreen maps them, while texture coordinates are fractions
 * of the atlas page. Simple mode gives one quad, tiling repeats the sprite from the bottom-left
 * corner, and slicing lays out a grid of up to nine pieces.
 */
#include "platform/render/sprite_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/sprite_atlas.h"
#include "platform/render/painter.h"
#include "platform/render/sprite_renderer.h"

namespace lumen {

// Local y grows upwards and page rows downwards, hence 1 - n.y. With rect.y 100, rect.h 50 and a
// page 200 high, n.y = 0 gives 0.75 and n.y = 1 gives 0.5.
Vector2 SpriteUv(const Sprite& sp, Vector2 n) {
  SDL_Surface* page = sp.atlas->PageSurface(sp.page);
  float pw = static_cast<float>(page->w), ph = static_cast<float>(page->h);
  return {(sp.rect.x + n.x * sp.rect.w) / pw, (sp.rect.y + (1 - n.y) * sp.rect.h) / ph};
}

void DrawSpriteMesh(Painter& painter, const SpriteMesh& m, SpriteDrawMode mode,
                    const std::function<Vector2(Vector2)>& toScreen) {
  const Sprite& sp = *m.sprite;
  SDL_Texture* tex = sp.atlas->Texture(sp.page, painter.renderer());
  painter.NoteContent(tex, sp.atlas->PageSerial(sp.page));
  SDL_Surface* page = sp.atlas->PageSurface(sp.page);
  float pw = static_cast<float>(page->w), ph = static_cast<float>(page->h);
  // v grows downwards in the page.
  float u0 = sp.rect.x / pw, u1 = (sp.rect.x + sp.rect.w) / pw;
  float vTop = sp.rect.y / ph, vBottom = (sp.rect.y + sp.rect.h) / ph;
  // Flipping swaps texture coordinates only, so the quads keep their place and corner order.
  if (m.flipX) std::swap(u0, u1);
  if (m.flipY) std::swap(vTop, vBottom);
  auto quad = [&](Vector2 a, Vector2 b, float ua, float ub, float va, float vb) {
    const Vector2 p[4] = {toScreen(a), toScreen({b.x, a.y}), toScreen(b), toScreen({a.x, b.y})};
    const Vector2 uv[4] = {{ua, va}, {ub, va}, {ub, vb}, {ua, vb}};
    painter.Quad(tex, p, uv, m.color, sp.opaque, page);
  };
  const Rect& r = m.local;
  if (mode == SpriteDrawMode::Simple) {
    quad({r.x, r.y}, {r.xMax(), r.yMax()}, u0, u1, vBottom, vTop);
    return;
  }
  Vector2 natural = sp.size * m.unitsPerPixel;
  if (mode == SpriteDrawMode::Tiled && natural.x > 0 && natural.y > 0) {
    // The small slack keeps rounding error from adding a sliver of a tile. A width of 10 with
    // tiles of 4 gives ceil(2.5) = 3 tiles.
    int nx = std::clamp(static_cast<int>(std::ceil(r.width / natural.x - 1e-4f)), 1, 256);
    int ny = std::clamp(static_cast<int>(std::ceil(r.height / natural.y - 1e-4f)), 1, 256);
    for (int iy = 0; iy < ny; ++iy)
      for (int ix = 0; ix < nx; ++ix) {
        float x0 = r.x + ix * natural.x, y0 = r.y + iy * natural.y;
        float x1 = std::min(x0 + natural.x, r.xMax()), y1 = std::min(y0 + natural.y, r.yMax());
        // The share of the tile that fits: in that example the last one spans 8 to 10, so fu is
        // 0.5 and it shows half the art instead of squeezing it.
        float fu = (x1 - x0) / natural.x, fv = (y1 - y0) / natural.y;
        quad({x0, y0}, {x1, y1}, u0, u0 + (u1 - u0) * fu, vBottom, vBottom + (vTop - vBottom) * fv);
      }
    return;
  }
  // Sliced: corners keep their size, edges and centre stretch; borders shrink to fit.
  float k = m.unitsPerPixel;
  float bl = sp.border[0] * k, bb = sp.border[1] * k, br = sp.border[2] * k, bt = sp.border[3] * k;
  if (bl + br > r.width && bl + br > 0) {
    // Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5. The centre column is
    // then empty, and the size test in the loop below skips it.
    float s = r.width / (bl + br);
    bl *= s, br *= s;
  }
  if (bb + bt > r.height && bb + bt > 0) {
    float s = r.height / (bb + bt);
    bb *= s, bt *= s;
  }
  float xs[4] = {r.x, r.x + bl, r.xMax() - br, r.xMax()};
  float ys[4] = {r.y, r.y + bb, r.yMax() - bt, r.yMax()};
  // Taken from the unshrunk borders, so a shrunk corner still shows its whole art. A border of 16
  // in a sprite 64 wide ends a quarter of the way from u0 to u1.
  float us[4] = {u0, u0 + (u1 - u0) * (sp.border[0] / sp.size.x), u1 - (u1 - u0) * (sp.border[2] / sp.size.x), u1};
  float vs[4] = {vBottom, vBottom + (vTop - vBottom) * (sp.border[1] / sp.size.y),
                 vTop - (vTop - vBottom) * (sp.border[3] / sp.size.y), vTop};
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 3; ++ix)
      if (xs[ix + 1] > xs[ix] && ys[iy + 1] > ys[iy])
        quad({xs[ix], ys[iy]}, {xs[ix + 1], ys[iy + 1]}, us[ix], us[ix + 1], vs[iy], vs[iy + 1]);
}

}  // namespace lumen
