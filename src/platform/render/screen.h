#pragma once
// The display the game draws to: size in device pixels, orientation and frame-rate wishes.
// Screen coordinates are pixels with the origin at the bottom-left corner and y up, as world
// space; the window converts its top-down mouse coordinates at the edge.
#include <cstdint>

namespace lumen {

enum class ScreenOrientation { Portrait = 1, Landscape = 3 };

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  /// Set by the window or the headless renderer when the drawing surface changes size.
  static void SetResolution(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
  }
  static ScreenOrientation orientation() { return orientation_; }
  /// The window turns to match (a portrait window becomes landscape and back).
  static void SetOrientation(ScreenOrientation o) { orientation_ = o; }
  /// Frames per second the windowed loop paces itself to; -1: the display's rate (vsync).
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  static void Reset() {
    width_ = 720;
    height_ = 1280;
    orientation_ = ScreenOrientation::Portrait;
    targetFrameRate_ = 60;
  }

 private:
  static inline int width_ = 720, height_ = 1280;
  static inline ScreenOrientation orientation_ = ScreenOrientation::Portrait;
  static inline int targetFrameRate_ = 60;
};

}  // namespace lumen
