#pragma once
// Frame step 6: draws every enabled camera's sprites in depth order, then the overlay passes
// (screen-space canvases), then the optional collider overlay, and presents. Headless, it draws
// with SDL's software renderer into a surface of the screen's size.
#include <SDL2/SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/render/screen.h"

namespace lumen {

class Painter;
class StaticLayer;

class RenderSystem : public EngineSystem {
 public:
  /// Headless: a software renderer over a `width`×`height` surface (sets the Screen size).
  RenderSystem(int width, int height);
  /// Windowed: draws with `renderer` (owned) into `window`.
  RenderSystem(SDL_Window* window, SDL_Renderer* renderer);
  ~RenderSystem() override;

  void OnRender() override;
  /// Draws the frame as it stands without presenting it.
  void Draw();
  /// Draws the frame and writes it as a PNG (atomically). False with `error` set on failure.
  bool Screenshot(const std::filesystem::path& file, std::string* error = nullptr);
  /// The current frame's pixels (ARGB8888); caller frees. Null on failure.
  SDL_Surface* ReadPixels();

  /// Headless only: a new drawing surface of this size (Screen follows).
  void ResizeHeadless(int width, int height);
  /// Windowed: the window's drawable size changed.
  void SyncWindowSize();

  /// Draws collider and pickable outlines over the frame.
  bool showColliders = false;
  using Pass = std::function<void(Painter&)>;
  /// Passes run after the world in the order added (canvases use one).
  int AddOverlayPass(Pass pass);
  void RemoveOverlayPass(int id);

  SDL_Renderer* renderer() const { return renderer_; }
  bool headless() const { return window_ == nullptr; }
  /// Draw calls and sprites of the last frame drawn.
  int lastDrawCalls() const { return lastDrawCalls_; }
  int lastSprites() const { return lastSprites_; }
  /// `fn` runs before any renderer is destroyed or replaced, so its owner frees the textures
  /// it made with it. Remove the hook before the owner dies.
  static void AddReleaseHook(const void* owner, std::function<void()> fn);
  static void RemoveReleaseHook(const void* owner);
  /// Draws nothing while false (the window is minimised).
  bool drawingEnabled = true;
  /// Headless only: frames are not drawn as they pass, only when the picture is asked for
  /// (ReadPixels, Screenshot), so a run costs its simulation alone. A window draws every frame.
  bool drawOnDemand = false;
  /// Frames drawn so far (each Draw).
  uint64_t framesDrawn() const { return framesDrawn_; }
  /// Each camera keeps what it goes on drawing the same in a picture (see StaticLayer); off,
  /// every drawable is drawn every frame. The picture is the same either way.
  bool keepStaticLayers = true;
  /// Headless: scaled copies of atlas art onto the screen are made by SoftScaledCopy; off, by
  /// SDL. The picture is the same either way.
  bool softScaledCopies = true;
  /// World drawables the last frame copied from kept pictures instead of drawing.
  int lastKept() const { return lastKept_; }

 private:
  void ReleaseTextures();
  void FollowOrientation();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  struct PassEntry {
    int id;
    Pass pass;
  };
  std::vector<PassEntry> passes_;
  int nextPass_ = 1;
  int lastDrawCalls_ = 0, lastSprites_ = 0, lastKept_ = 0;
  std::map<uint64_t, std::unique_ptr<StaticLayer>> layers_;  // by camera id
  uint64_t framesDrawn_ = 0;
  bool pictureStale_ = false;  // a frame passed undrawn since the last Draw
  ScreenOrientation orientation_ = ScreenOrientation::Portrait;
};

/// Writes `surface` to `file` as PNG through an atomic write.
bool SavePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error);

}  // namespace lumen
