#pragma once
// What a camera draws first and goes on drawing the same (the background, a level's walls, the
// house's rooms) is kept in a picture of the screen's size, so a frame copies it and draws only
// the rest. A drawable counts as the same when the signature of what it would draw (Painter)
// matches; only an unbroken run from the first drawable is kept, so the picture is the one the
// frame would have drawn, blended in the same order. Main thread; one per camera.
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace lumen {

class Camera;
class Painter;
class WorldDrawable;

class StaticLayer {
 public:
  StaticLayer() = default;
  ~StaticLayer() { Release(); }
  StaticLayer(const StaticLayer&) = delete;
  StaticLayer& operator=(const StaticLayer&) = delete;

  /// Clears the camera's rectangle `px` to its background and draws `visible` in order, the
  /// kept run copied from the picture. False (nothing drawn) when this camera cannot be kept:
  /// it does not clear an opaque background over whole pixels, or the renderer has no
  /// picture targets; the caller then draws as usual.
  bool Draw(Painter& painter, const Camera& camera, const std::vector<WorldDrawable*>& visible, Rect px);
  /// Drawables the picture holds now.
  size_t kept() const { return kept_.size(); }
  /// Frees the picture (before its renderer goes away).
  void Release();

 private:
  bool Target(SDL_Renderer* renderer, int width, int height);
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int width_ = 0, height_ = 0;
  uint64_t base_ = 0;               // the camera's rectangle and background the picture has
  std::vector<uint64_t> kept_;      // signatures of the drawables in the picture, in order
  std::vector<uint64_t> last_;      // signatures drawn last frame
  std::vector<uint64_t> signatures_;
};

}  // namespace lumen
