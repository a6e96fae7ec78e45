/*
 * Shows CPU pictures through one streaming texture and works out picture sizes that match screen
 * pixels. Draw makes the texture again when the renderer or picture size changes, uploads when the
 * version differs, and hands the painter one quad. Release, which RenderSystem can also call
 * through the hook, forgets the renderer, so the next Draw starts afresh. PixelFit::Of gives the
 * size and world rectangle with which a picture needs no scaling in Draw.
 */
#include "platform/render/picture_drawer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/render_system.h"

namespace lumen {

PictureDrawer::PictureDrawer() {
  RenderSystem::AddReleaseHook(this, [this] { Release(); });
}

PictureDrawer::~PictureDrawer() {
  // The hook holds this object's pointer and must be gone before the object is.
  RenderSystem::RemoveReleaseHook(this);
  Release();
}

void PictureDrawer::Release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  // A null renderer is what makes the next Draw create a texture; version 0 then makes it upload.
  renderer_ = nullptr;
  version_ = 0;
}

void PictureDrawer::Draw(Painter& painter, const Camera& camera, const PixelImage& picture, Color tint) {
  if (picture.width <= 0 || picture.height <= 0) return;
  if (renderer_ != painter.renderer() || picture.width != width_ || picture.height != height_) {
    Release();
    // RGBA bytes in memory, whatever the machine's byte order.
    texture_ = SDL_CreateTexture(painter.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                 picture.width, picture.height);
    if (!texture_) {
      // renderer_ is still null here, so the next Draw tries again.
      Log::Error("picture: cannot create a {}x{} texture: {}", picture.width, picture.height, SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    renderer_ = painter.renderer();
    width_ = picture.width;
    height_ = picture.height;
  }
  // Pictures that say where their pixels are: only that part is uploaded and drawn.
  PixelRect part{0, 0, picture.width, picture.height};
  if (picture.content) {
    part = *picture.content;
    part.x = std::clamp(part.x, 0, picture.width);
    part.y = std::clamp(part.y, 0, picture.height);
    // Cuts the part at the picture's edge: x 90 and width 20 in a picture 100 wide leave 10. A
    // part wholly to the right ends up empty and is not drawn.
    part.width = std::min(part.width, picture.width - part.x);
    part.height = std::min(part.height, picture.height - part.y);
  }
  if (part.empty()) return;
  // Only the version triggers an upload, so it must also change when just the content rectangle
  // moves.
  if (version_ != picture.version || version_ == 0) {
    painter.Flush();  // queued quads may still sample the old pixels
    const SDL_Rect r{part.x, part.y, part.width, part.height};
    // The pitch is that of the whole picture, since the part's rows lie a full picture row apart
    // in memory.
    SDL_UpdateTexture(texture_, &r, picture.At(part.x, part.y), picture.width * 4);
    version_ = picture.version == 0 ? 1 : picture.version;
    ++uploads_;
  }
  const Rect& w = picture.world;
  const float u0 = static_cast<float>(part.x) / picture.width, u1 = static_cast<float>(part.x + part.width) / picture.width;
  const float v0 = static_cast<float>(part.y) / picture.height, v1 = static_cast<float>(part.y + part.height) / picture.height;
  const float x0 = w.x + u0 * w.width, x1 = w.x + u1 * w.width;
  // Rows count down from the top while world y grows upwards, hence the subtraction from yMax.
  const float yTop = w.yMax() - v0 * w.height, yBottom = w.yMax() - v1 * w.height;
  // A picture made at the screen's resolution lands on whole pixels: it is then copied as it
  // is instead of scaled.
  auto s = [&](float x, float y) {
    Vector2 p = camera.WorldToScreenPoint({x, y, 0}).xy();
    // Absorbs float error from the conversions: 99.99 becomes 100, while 99.95 is a real offset
    // and stays.
    for (float* c : {&p.x, &p.y})
      if (std::fabs(*c - std::round(*c)) < 0.02f) *c = std::round(*c);
    return p;
  };
  const Vector2 p[4] = {s(x0, yBottom), s(x1, yBottom), s(x1, yTop), s(x0, yTop)};
  const Vector2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  painter.NoteContent(texture_, version_);
  painter.Quad(texture_, p, uv, tint);
}

PixelFit PixelFit::Of(const Camera& camera, Rect area) {
  PixelFit fit;
  const Rect view = camera.worldRect();
  const float x0 = std::max(area.x, view.x), x1 = std::min(area.xMax(), view.xMax());
  const float y0 = std::max(area.y, view.y), y1 = std::min(area.yMax(), view.yMax());
  // No overlap returns the empty fit, with its size and pixelsPerUnit still 0.
  if (x1 <= x0 || y1 <= y0) return fit;
  const Vector3 a = camera.WorldToScreenPoint({x0, y0, 0}), b = camera.WorldToScreenPoint({x1, y1, 0});
  // Rounds outwards so the visible area stays covered: 10.3 to 20.6 becomes 10 to 21, which is 11
  // pixels.
  const float sx0 = std::floor(a.x), sy0 = std::floor(a.y), sx1 = std::ceil(b.x), sy1 = std::ceil(b.y);
  fit.width = static_cast<int>(sx1 - sx0);
  fit.height = static_cast<int>(sy1 - sy0);
  // The world rectangle comes from the rounded corners, not from the area, so that each picture
  // pixel falls on one screen pixel.
  const Vector3 wa = camera.ScreenToWorldPoint({sx0, sy0, 0}), wb = camera.ScreenToWorldPoint({sx1, sy1, 0});
  fit.world = {wa.x, wa.y, wb.x - wa.x, wb.y - wa.y};
  fit.pixelsPerUnit = camera.pixelsPerUnit();
  return fit;
}

}  // namespace lumen
