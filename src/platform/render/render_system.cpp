/*
 * Draws a frame: for each camera the sorted world drawables are culled to its view and drawn
 * through a StaticLayer or one by one, then the overlay passes run over the result. OnRender
 * drives this, or only marks the picture stale when drawing on demand, and ReadPixels then catches
 * up with a Draw. Textures live no longer than the renderer they were made with, so they are
 * released before it is replaced or destroyed. Screenshots go through ReadPixels and are encoded
 * in memory before the disk is touched.
 */
#include "platform/render/render_system.h"

#include <SDL2/SDL_image.h>

#include "platform/assets/sprites.h"
#include "platform/core/atomic_file.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/world_pointer_targets.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/screen.h"
#include "platform/render/static_layer.h"
#include "platform/render/world_drawable.h"

namespace lumen {

namespace {
// Built on first use, so a hook can be added while other static objects are still being
// constructed.
std::vector<std::pair<const void*, std::function<void()>>>& Hooks() {
  static std::vector<std::pair<const void*, std::function<void()>>> h;
  return h;
}
}  // namespace

// An owner has at most one hook: adding again replaces the old one and moves it to the end of the
// order.
void RenderSystem::AddReleaseHook(const void* owner, std::function<void()> fn) {
  RemoveReleaseHook(owner);
  Hooks().emplace_back(owner, std::move(fn));
}
void RenderSystem::RemoveReleaseHook(const void* owner) {
  std::erase_if(Hooks(), [owner](const auto& h) { return h.first == owner; });
}
void RenderSystem::ReleaseTextures() {
  // Destroying the layers frees their pictures. This has to come while the renderer still exists,
  // since SDL_DestroyRenderer takes its textures with it and would leave the layers with dangling
  // pointers.
  layers_.clear();
  Sprites::ReleaseTextures();
  // Iterates over a copy, so a hook may add or remove hooks while it runs.
  auto hooks = Hooks();
  for (auto& [_, fn] : hooks) fn();
}

RenderSystem::RenderSystem(int width, int height) : orientation_(Screen::orientation()) { ResizeHeadless(width, height); }

RenderSystem::RenderSystem(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SyncWindowSize();
}

RenderSystem::~RenderSystem() {
  ReleaseTextures();
  // The software renderer draws into surface_, so it goes before the surface does. The window is
  // not destroyed here.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void RenderSystem::ResizeHeadless(int width, int height) {
  if (window_) return;
  ReleaseTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  // Sizes below 1 become 1, so 0 by 300 gives a 1 by 300 surface.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) Log::Error("headless renderer could not be created: {}", SDL_GetError());
  else SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  Screen::SetResolution(surface_->w, surface_->h);
}

void RenderSystem::SyncWindowSize() {
  if (!window_ || !renderer_) return;
  int w = 0, h = 0;
  // The output size is in pixels, which on a high-DPI display can be larger than the window's own
  // size.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Screen::SetResolution(w, h);
}

int RenderSystem::AddOverlayPass(Pass pass) {
  passes_.push_back({nextPass_, std::move(pass)});
  // Ids count up from 1 and are not reused, so removing one pass leaves the ids of the others
  // valid.
  return nextPass_++;
}
void RenderSystem::RemoveOverlayPass(int id) {
  std::erase_if(passes_, [id](const PassEntry& e) { return e.id == id; });
}

void RenderSystem::FollowOrientation() {
  if (window_) {
    SyncWindowSize();
  } else if (Screen::orientation() != orientation_) {
    // The game asked for the other orientation: the headless screen turns as a window would.
    orientation_ = Screen::orientation();
    // A surface at least as high as it is wide counts as portrait. At 720 by 1280 a change to
    // Landscape compares true with false and rebuilds it as 1280 by 720; a surface that already
    // has the right shape keeps its textures.
    if ((surface_->h >= surface_->w) != (orientation_ == ScreenOrientation::Portrait)) ResizeHeadless(surface_->h, surface_->w);
  }
}

void RenderSystem::Draw() {
  if (!renderer_) return;
  FollowOrientation();
  ++framesDrawn_;
  pictureStale_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  const std::vector<Camera*> cameras = Camera::allCameras();
  // A first camera that fills the whole screen with an opaque colour leaves nothing of a clear
  // to see; the software renderer would pay a full pass for it.
  const Camera* first = cameras.empty() ? nullptr : cameras.front();
  const Rect whole{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  if (!first || !first->clearBackground || first->backgroundColor.a < 1 || !(first->pixelRect() == whole)) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  Painter painter(renderer_, Screen::height());
  if (!window_ && softScaledCopies) painter.SetSoftwareTarget(surface_);
  auto drawables = WorldDrawable::Sorted();
  int drawn = 0, kept = 0;
  std::map<uint64_t, std::unique_ptr<StaticLayer>> layers;
  std::vector<WorldDrawable*> visible;
  for (Camera* cam : cameras) {
    Rect px = cam->pixelRect();
    painter.SetClip(&px);
    Rect view = cam->worldRect();
    visible.clear();
    for (WorldDrawable* d : drawables) {
      if (!cam->Sees(d->drawLayer())) continue;
      Rect b = d->drawBounds();
      // Strict comparisons: a drawable that just touches the edge of the view still counts as
      // visible.
      if (b.xMax() < view.x || b.x > view.xMax() || b.yMax() < view.y || b.y > view.yMax()) continue;
      visible.push_back(d);
    }
    // Counted per camera, so a drawable seen by two cameras adds two.
    drawn += static_cast<int>(visible.size());
    StaticLayer* layer = nullptr;
    if (keepStaticLayers) {
      // The index fills the high half and the generation the low one: index 5, generation 2 gives
      // 0x0000000500000002. A camera that takes over an index with a new generation therefore does
      // not inherit the old picture.
      const uint64_t key = static_cast<uint64_t>(cam->id().index) << 32 | cam->id().generation;
      auto& slot = layers[key];
      // The layer moves from last frame's map into this frame's, so what stays behind in layers_
      // belongs to cameras that were not drawn.
      if (auto it = layers_.find(key); it != layers_.end()) slot = std::move(it->second);
      if (!slot) slot = std::make_unique<StaticLayer>();
      layer = slot.get();
    }
    if (layer && layer->Draw(painter, *cam, visible, px)) {
      kept += static_cast<int>(layer->kept());
    } else {
      // StaticLayer::Draw has put nothing on the screen when it returns false, so the background
      // and the full list are still to be drawn.
      if (cam->clearBackground) painter.FillRect(px, cam->backgroundColor);
      for (WorldDrawable* d : visible) d->DrawWith(painter, *cam);
    }
    if (showColliders) {
      for (const auto& outline : WorldPointerTargets::Outlines()) {
        std::vector<Vector2> pts;
        pts.reserve(outline.size());
        for (Vector2 p : outline) pts.push_back(cam->WorldToScreenPoint(p).xy());
        painter.Outline(pts, 2, Color{0.2f, 1, 0.3f, 0.9f});
      }
    }
  }
  // The last camera's clip must not cut the overlay passes, which draw to the whole screen.
  painter.SetClip(nullptr);
  for (auto& p : passes_) p.pass(painter);
  painter.Flush();
  lastDrawCalls_ = painter.drawCalls();
  lastSprites_ = drawn;
  lastKept_ = kept;
  // Cameras gone since take their pictures with them; a frame drawn without keeping leaves
  // them as they were.
  if (keepStaticLayers) layers_ = std::move(layers);
}

void RenderSystem::OnRender() {
  if (!drawingEnabled) return;
  if (drawOnDemand && !window_) {
    FollowOrientation();  // the screen size is game state: layout and taps read it
    pictureStale_ = true;
    return;
  }
  Draw();
  if (window_) SDL_RenderPresent(renderer_);
}

SDL_Surface* RenderSystem::ReadPixels() {
  if (!renderer_) return nullptr;
  // However many frames went by undrawn, one Draw brings the picture up to date and clears the
  // flag.
  if (pictureStale_) Draw();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    Log::Error("reading the frame's pixels failed: {}", SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool RenderSystem::Screenshot(const std::filesystem::path& file, std::string* error) {
  Draw();
  SDL_Surface* s = ReadPixels();
  // Presented only after the read, because SDL leaves the back buffer's contents undefined once it
  // has been presented.
  if (window_) SDL_RenderPresent(renderer_);
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  bool ok = SavePng(s, file, error);
  SDL_FreeSurface(s);
  return ok;
}

namespace {
// SDL expects the number of objects written, not of bytes: size 1 and num 500 append 500 bytes and
// return 500.
size_t SDLCALL AppendWrite(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
  auto* out = static_cast<std::string*>(ctx->hidden.unknown.data1);
  out->append(static_cast<const char*>(ptr), size * num);
  return num;
}
Sint64 SDLCALL NoSize(SDL_RWops*) { return -1; }
Sint64 SDLCALL NoSeek(SDL_RWops*, Sint64, int) { return -1; }
// Frees only the stream; the string it fills belongs to SavePng.
int SDLCALL CloseRw(SDL_RWops* ctx) {
  SDL_FreeRW(ctx);
  return 0;
}
}  // namespace

bool SavePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error) {
  std::string bytes;
  SDL_RWops* rw = SDL_AllocRW();
  rw->size = NoSize;
  rw->seek = NoSeek;
  rw->read = nullptr;
  rw->write = AppendWrite;
  rw->close = CloseRw;
  rw->hidden.unknown.data1 = &bytes;
  // The last argument has SDL_image close the stream, which runs CloseRw, so rw must not be used
  // or freed afterwards.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
    if (error) *error = std::string("PNG encoding failed: ") + IMG_GetError();
    return false;
  }
  std::error_code ec;
  // An error here is not reported by itself; a directory that is still missing makes the write
  // below fail.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!WriteFileAtomic(file, bytes)) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace lumen
