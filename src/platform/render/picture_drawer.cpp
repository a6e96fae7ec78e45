#include "platform/render/picture_drawer.h"

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/render_system.h"

namespace lumen {

PictureDrawer::PictureDrawer() {
  RenderSystem::AddReleaseHook(this, [this] { Release(); });
}

PictureDrawer::~PictureDrawer() {
  RenderSystem::RemoveReleaseHook(this);
  Release();
}

void PictureDrawer::Release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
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
      Log::Error("picture: cannot create a {}x{} texture: {}", picture.width, picture.height, SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    renderer_ = painter.renderer();
    width_ = picture.width;
    height_ = picture.height;
  }
  if (version_ != picture.version || version_ == 0) {
    painter.Flush();  // queued quads may still sample the old pixels
    SDL_UpdateTexture(texture_, nullptr, picture.rgba.data(), picture.width * 4);
    version_ = picture.version == 0 ? 1 : picture.version;
    ++uploads_;
  }
  const Rect& w = picture.world;
  auto s = [&](float x, float y) { return camera.WorldToScreenPoint({x, y, 0}).xy(); };
  const Vector2 p[4] = {s(w.x, w.y), s(w.xMax(), w.y), s(w.xMax(), w.yMax()), s(w.x, w.yMax())};
  const Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  painter.Quad(texture_, p, uv, tint);
}

}  // namespace lumen
