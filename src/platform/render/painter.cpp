/*
 * Turns quads, fans, outlines and clip changes into SDL draws, or into a hash while signing. Quad
 * offers each one-coloured quad to DirectRect, which draws at once; what it refuses, and every
 * fan, collects in verts_ and indices_ under the single texture texture_. Flush sends that batch,
 * and it has to run before the texture, the clip or the target changes and before a direct draw,
 * or the picture's order and clipping would differ from the order of the calls.
 */
#include "platform/render/painter.h"

#include <cmath>

#include "platform/render/soft_copy.h"

namespace lumen {

SDL_Color ToSdl(Color c) {
  // Clamps first so that values outside 0..1 cannot wrap in the byte, then rounds: 0.5 becomes
  // 127.5 and so 128.
  auto b = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

SDL_Vertex Painter::V(Vector2 p, Vector2 uv, Color c) const {
  // The y flip happens here for batched points: on a target 720 high, y 100 becomes 620.
  // DirectRect and SetClip flip for themselves.
  return SDL_Vertex{SDL_FPoint{p.x, static_cast<float>(height_) - p.y}, ToSdl(c), SDL_FPoint{uv.x, uv.y}};
}

void Painter::Use(SDL_Texture* t) {
  if (t != texture_) {
    // The queued triangles were added for the old texture, and Flush draws with whatever texture_
    // holds.
    Flush();
    texture_ = t;
  }
}

void Painter::Quad(SDL_Texture* texture, const Vector2 p[4], const Vector2 uv[4], Color c, bool opaque,
                   const SDL_Surface* pixels) {
  const Color cs[4] = {c, c, c, c};
  Quad(texture, p, uv, cs, opaque, pixels);
}

void Painter::SetSoftwareTarget(SDL_Surface* surface) {
  Flush();
  softwareTarget_ = surface;
}

// FNV-1a over the bytes of each call: cheap, and a changed point or colour changes it.
void Painter::Mix(const void* data, size_t bytes) {
  const auto* b = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) signature_ = (signature_ ^ b[i]) * 0x100000001b3ull;
}

void Painter::BeginSignature() {
  // Triangles queued before signing are real drawing and go out now. The start value is set anew
  // each time, so equal calls give equal signatures.
  Flush();
  signing_ = true;
  signature_ = 0xcbf29ce484222325ull;
}

uint64_t Painter::EndSignature() {
  signing_ = false;
  return signature_;
}

void Painter::NoteContent(const SDL_Texture* texture, uint64_t version) {
  if (!signing_) return;
  // The handle stays the same when the pixels change; the version is what makes the signature
  // differ.
  const uint64_t v[2] = {reinterpret_cast<uintptr_t>(texture), version};
  Mix(v, sizeof v);
}

// Upright rectangles of one colour go to SDL's rectangle fill and blit, which the software
// renderer does far faster than triangles; everything else is batched as geometry.
bool Painter::DirectRect(SDL_Texture* texture, const Vector2 p[4], const Vector2 uv[4], Color c, bool opaque,
                         const SDL_Surface* pixels) {
  // Corners run bottom-left, bottom-right, top-right, top-left. Rotated, skewed, mirrored or empty
  // quads return false, and the caller then batches them as triangles.
  if (!(p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x)) return false;
  if (!(p[0].x < p[1].x && p[0].y < p[3].y)) return false;
  if (texture && !(uv[0].x == uv[3].x && uv[1].x == uv[2].x && uv[0].y == uv[1].y && uv[2].y == uv[3].y)) return false;
  // Earlier triangles must land below this rectangle, which does not go through the batch.
  Flush();
  // SDL wants the top edge: with height 720, a quad from y 100 to 150 starts at 570 and is 50
  // high.
  SDL_FRect dst{p[0].x, static_cast<float>(height_) - p[3].y, p[1].x - p[0].x, p[3].y - p[0].y};
  SDL_Color col = ToSdl(c);
  if (!texture) {
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    // An opaque fill needs no blending, which the software renderer does pixel by pixel.
    SDL_SetRenderDrawBlendMode(renderer_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRectF(renderer_, &dst);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
    return true;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  float u0 = uv[0].x, u1 = uv[1].x, vTop = uv[3].y, vBottom = uv[0].y;
  int flip = SDL_FLIP_NONE;
  // A source rectangle needs a positive size, so reversed uvs are swapped and the mirroring is
  // left to the flip flags.
  if (u1 < u0) std::swap(u0, u1), flip |= SDL_FLIP_HORIZONTAL;
  if (vTop > vBottom) std::swap(vTop, vBottom), flip |= SDL_FLIP_VERTICAL;
  SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(vTop * th)),
               static_cast<int>(std::lround((u1 - u0) * tw)), static_cast<int>(std::lround((vBottom - vTop) * th))};
  // A source that rounds to no texels counts as handled: true keeps the caller from batching it as
  // triangles.
  if (src.w <= 0 || src.h <= 0) return true;
  // Blending an opaque texel gives the texel itself: the software renderer then copies rows
  // instead of blending pixel by pixel, with the same picture.
  const bool plain = opaque && col.a == 255;
  if (softwareTarget_ && pixels && flip == SDL_FLIP_NONE) {
    // SDL's software renderer places a copy on the whole pixels its float rectangle truncates to.
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    const SDL_Rect all{0, 0, softwareTarget_->w, softwareTarget_->h};
    SDL_RenderFlush(renderer_);  // what SDL holds back lands first
    // The copy writes to the surface itself, past SDL's clip, so the clip is handed over. When it
    // returns false, the SDL copy below does the work.
    if (SoftScaledCopy(pixels, src, softwareTarget_, to, clipped_ ? clip_ : all, col, !plain)) {
      ++drawCalls_;
      return true;
    }
  }
  SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(texture, col.a);
  if (plain) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  if (plain) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Colour, alpha and blend mode stay with the texture, so they go back to neutral for its next
  // user.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  ++drawCalls_;
  return true;
}

void Painter::Quad(SDL_Texture* texture, const Vector2 p[4], const Vector2 uv[4], const Color c[4], bool opaque,
                   const SDL_Surface* pixels) {
  // Tested before signing, so a fully transparent quad leaves the signature as it was.
  if (c[0].a <= 0 && c[1].a <= 0 && c[2].a <= 0 && c[3].a <= 0) return;
  if (signing_) {
    // The kind number keeps different calls apart in the hash: 1 and 2 for quads, 3 for fans, 4
    // for clips.
    const int kind = opaque ? 2 : 1;
    Mix(&kind, sizeof kind);
    const uintptr_t handle = reinterpret_cast<uintptr_t>(texture);
    Mix(&handle, sizeof handle);
    Mix(p, sizeof(Vector2) * 4);
    Mix(uv, sizeof(Vector2) * 4);
    Mix(c, sizeof(Color) * 4);
    return;
  }
  if (c[0] == c[1] && c[1] == c[2] && c[2] == c[3] && DirectRect(texture, p, uv, c[0], opaque, pixels)) return;
  Use(texture);
  int base = static_cast<int>(verts_.size());
  for (int i = 0; i < 4; ++i) verts_.push_back(V(p[i], uv[i], c[i]));
  // Two triangles sharing the diagonal from corner 0 to 2. With 8 vertices already queued the
  // indices are 8, 9, 10 and 8, 10, 11.
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Painter::FillRect(Rect r, Color c) {
  const Vector2 p[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  const Vector2 uv[4] = {};
  Quad(nullptr, p, uv, c);
}

void Painter::Fan(SDL_Texture* texture, const std::vector<Vector2>& p, const std::vector<Vector2>& uv, Color c) {
  if (p.size() < 3 || c.a <= 0) return;
  if (signing_) {
    const int kind = 3;
    // Both counts are hashed because the lists vary in length; otherwise the border between points
    // and uvs would be lost.
    const size_t n[2] = {p.size(), uv.size()};
    Mix(&kind, sizeof kind);
    const uintptr_t handle = reinterpret_cast<uintptr_t>(texture);
    Mix(&handle, sizeof handle);
    Mix(n, sizeof n);
    Mix(p.data(), sizeof(Vector2) * p.size());
    if (!uv.empty()) Mix(uv.data(), sizeof(Vector2) * uv.size());
    Mix(&c, sizeof c);
    return;
  }
  Use(texture);
  int base = static_cast<int>(verts_.size());
  for (size_t i = 0; i < p.size(); ++i) verts_.push_back(V(p[i], i < uv.size() ? uv[i] : Vector2{}, c));
  // n points give n - 2 triangles: five points give (0,1,2), (0,2,3) and (0,3,4).
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    indices_.push_back(base);
    indices_.push_back(base + static_cast<int>(i));
    indices_.push_back(base + static_cast<int>(i) + 1);
  }
}

void Painter::Outline(const std::vector<Vector2>& p, float width, Color c) {
  const Vector2 uv[4] = {};
  for (size_t i = 0; i < p.size(); ++i) {
    // The modulo joins the last point to the first.
    Vector2 a = p[i], b = p[(i + 1) % p.size()];
    Vector2 d = b - a;
    float len = d.magnitude();
    // Repeated points have no direction, and the division by len below needs a positive length.
    if (len <= 0) continue;
    // The edge's normal, half the width long. From (0,0) to (10,0) at width 2 it is (0,1), so the
    // quad spans y -1 to 1.
    Vector2 n = Vector2{-d.y, d.x} * (width * 0.5f / len);
    const Vector2 q[4] = {a - n, b - n, b + n, a + n};
    Quad(nullptr, q, uv, c);
  }
}

void Painter::SetClip(const Rect* r) {
  if (signing_) {
    const int kind = 4;
    Mix(&kind, sizeof kind);
    if (r) Mix(r, sizeof *r);
    return;
  }
  // What is queued was drawn under the old clip and must go out before it changes.
  Flush();
  clipped_ = r != nullptr;
  if (!r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect c{static_cast<int>(std::floor(r->x)), static_cast<int>(std::floor(height_ - r->yMax())),
             static_cast<int>(std::ceil(r->width)), static_cast<int>(std::ceil(r->height))};
  // Kept for DirectRect, which passes it to the software copy.
  clip_ = c;
  SDL_RenderSetClipRect(renderer_, &c);
}

void Painter::Flush() {
  // An empty batch costs no draw call, so callers may flush freely.
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, texture_, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++drawCalls_;
  verts_.clear();
  indices_.clear();
}

}  // namespace lumen
