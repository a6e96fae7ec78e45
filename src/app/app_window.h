#pragma once
// The desktop window: SDL events in (mouse as one touch, fingers, keys, wheel, focus), frames out
// at the target frame rate. Losing focus or minimising sends the app pause notice; getting it
// back sends the resume notice. The window turns when the game asks for the other orientation.
#include <SDL2/SDL.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace lumen {

class Engine;
class RenderSystem;

class AppWindow {
 public:
  /// Opens the window and its renderer; false (with `error`) when there is no display.
  bool Open(const std::string& title, std::string& error);
  ~AppWindow();

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  /// Runs frames until the window closes, `stop` is set or `frames` frames ran (-1: no limit).
  void Run(Engine& engine, RenderSystem& render, const std::atomic<bool>& stop, int frames);
  /// Hands the window's pending events to the game; `quit` is set when the window closes.
  void Pump(Engine& engine, RenderSystem& render, bool& quit);

 private:
  void FollowOrientation();
  struct Point {
    float x, y;
  };
  /// Window coordinates (top-down, window units) to screen pixels (bottom-up, drawable pixels).
  Point ToScreen(float x, float y) const;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace lumen
