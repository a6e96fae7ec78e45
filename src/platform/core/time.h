#pragma once
// Game time. Values are seconds; read them from game code as Time::deltaTime() etc.
#include <cstdint>

namespace lumen {

class Time {
 public:
  /// Game time since start (scaled), at the beginning of this frame.
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  /// Scaled duration of this frame; inside FixedUpdate, the fixed step.
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static float fixedTime() { return static_cast<float>(fixedTime_); }
  static float timeScale() { return timeScale_; }
  /// Negative scales are clamped to 0 (a paused game).
  static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  static int64_t frameCount() { return frameCount_; }
  static bool inFixedStep() { return inFixedStep_; }

 private:
  friend class Engine;
  static void Reset() {
    time_ = unscaledTime_ = fixedTime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixedStep_ = false;
  }
  static inline double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float timeScale_ = 1;
  static inline int64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace lumen
