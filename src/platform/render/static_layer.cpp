/*
 * Compares the signatures of a camera's drawables with those of the last frame and copies the
 * unchanged leading run from a texture, drawing only what follows. kept_ is always a prefix of
 * last_, so once the kept run has been confirmed the stable run is at least as long. Clearing
 * kept_ is enough to have the picture painted afresh, while Release also drops the texture.
 */
#include "platform/render/static_layer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/world_drawable.h"

namespace lumen {

namespace {
// Length of the shared prefix: A B C against A X C gives 1, since a later match does not count
// once the order is broken.
size_t CommonRun(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

bool Whole(float v) { return v == std::floor(v); }
}  // namespace

void StaticLayer::Release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  renderer_ = nullptr;
  kept_.clear();
  last_.clear();
}

bool StaticLayer::Target(SDL_Renderer* renderer, int width, int height) {
  if (texture_ && renderer_ == renderer && width_ == width && height_ == height) return true;
  Release();
  SDL_RendererInfo info;
  // Without render target support there is no picture, and Draw returns false.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return false;
  texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture_) return false;
  // The picture is opaque, so copying it replaces the screen's pixels without blending.
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  renderer_ = renderer;
  width_ = width;
  height_ = height;
  return true;
}

bool StaticLayer::Draw(Painter& painter, const Camera& camera, const std::vector<WorldDrawable*>& visible, Rect px) {
  SDL_Renderer* renderer = painter.renderer();
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  // The picture stands for the cleared rectangle: it must cover whole pixels with an opaque
  // colour, as the frame's own clear does.
  const bool keepable = camera.clearBackground && camera.backgroundColor.a >= 1 && Whole(px.x) && Whole(px.y) &&
                        Whole(px.width) && Whole(px.height) && px.width > 0 && px.height > 0 && px.x >= 0 &&
                        px.y >= 0 && px.xMax() <= static_cast<float>(width) && px.yMax() <= static_cast<float>(height);
  if (!keepable || !Target(renderer, width, height)) {
    Release();
    return false;
  }
  signatures_.resize(visible.size());
  // DrawWith runs here for each drawable, kept or not, and again for those drawn below, so it must
  // give the same result when called twice in a frame.
  for (size_t i = 0; i < visible.size(); ++i) {
    painter.BeginSignature();
    visible[i]->DrawWith(painter, camera);
    signatures_[i] = painter.EndSignature();
  }
  painter.BeginSignature();
  painter.FillRect(px, camera.backgroundColor);
  // The size is mixed in beside the rectangle and colour, so a change in one of them starts the
  // picture again.
  const uint64_t base = painter.EndSignature() ^ (static_cast<uint64_t>(width) << 32 | static_cast<uint64_t>(height));
  if (base != base_) kept_.clear();
  base_ = base;
  // A kept drawable that changed spoils the picture from there on: it is made again.
  if (CommonRun(signatures_, kept_) < kept_.size()) kept_.clear();
  // If the last frame was A B C D with A B C kept and this one is A X C D, kept_ has been cleared
  // and stable is 1: A is painted into a new picture and X, C and D are drawn directly.
  const size_t stable = CommonRun(signatures_, last_);
  last_ = signatures_;
  if (kept_.empty() && stable == 0) {
    painter.FillRect(px, camera.backgroundColor);
    for (WorldDrawable* d : visible) d->DrawWith(painter, camera);
    return true;
  }
  // What has drawn the same two frames running joins the picture.
  if (stable > kept_.size()) {
    // The software target is the screen's own surface, and copies made straight into it would miss
    // the texture, so it is set aside until the picture is done.
    SDL_Surface* screen = painter.softwareTarget();
    painter.SetSoftwareTarget(nullptr);
    SDL_SetRenderTarget(renderer, texture_);
    painter.SetClip(&px);
    if (kept_.empty()) painter.FillRect(px, camera.backgroundColor);
    for (size_t i = kept_.size(); i < stable; ++i) visible[i]->DrawWith(painter, camera);
    // Must come before the target is switched back, so that anything the painter still holds lands
    // in the picture.
    painter.Flush();
    SDL_SetRenderTarget(renderer, nullptr);
    painter.SetSoftwareTarget(screen);
    kept_.assign(signatures_.begin(), signatures_.begin() + static_cast<std::ptrdiff_t>(stable));
  }
  painter.SetClip(&px);
  // SDL counts rows from the top: with a height of 1280, a px from y 100 to 300 starts at row 980.
  // The picture has the screen's size, so one rectangle serves as source and destination.
  const SDL_Rect r{static_cast<int>(px.x), height - static_cast<int>(px.yMax()), static_cast<int>(px.width),
                   static_cast<int>(px.height)};
  SDL_RenderCopy(renderer, texture_, &r, &r);
  for (size_t i = kept_.size(); i < visible.size(); ++i) visible[i]->DrawWith(painter, camera);
  return true;
}

}  // namespace lumen
