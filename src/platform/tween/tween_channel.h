#pragma once
// How a tween reads and writes what it animates. Value tweens use ValueChannel over a getter
// and a setter; other modules add channels of their own (shake paths, for one).
#include <cmath>
#include <concepts>
#include <cstdlib>
#include <functional>
#include <utility>

#include "platform/core/math.h"

namespace lumen {

class TweenChannel {
 public:
  virtual ~TweenChannel() = default;
  /// Reads the start value, once, when the tween starts; `relative`: the end is an offset.
  virtual void Begin(bool relative) = 0;
  /// Writes the value at eased progress `t`: 0 the start, 1 the end (eases may overshoot).
  virtual void Apply(float t) = 0;
  /// Start-to-end distance after Begin, for speed-based tweens; negative when the channel
  /// has no distance to speak of.
  virtual float Distance() const = 0;
};

/// The value types a tween interpolates.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
                     std::same_as<T, Vector3> || std::same_as<T, Color>;

namespace tween_detail {
inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline int Interpolate(int a, int b, float t) {
  // Number tweens count through whole numbers, rounding to the nearest.
  return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
}
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, t); }
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, t); }
inline Color Interpolate(Color a, Color b, float t) { return LerpUnclamped(a, b, t); }

inline float Distance(float a, float b) { return std::fabs(b - a); }
inline float Distance(int a, int b) { return static_cast<float>(std::abs(static_cast<double>(b) - a)); }
inline float Distance(Vector2 a, Vector2 b) { return (b - a).magnitude(); }
inline float Distance(Vector3 a, Vector3 b) { return (b - a).magnitude(); }
inline float Distance(Color a, Color b) {
  const Color d = b - a;
  return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
}
}  // namespace tween_detail

template <TweenValue T>
class ValueChannel final : public TweenChannel {
 public:
  ValueChannel(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

  void Begin(bool relative) override {
    start_ = getter_();
    if (relative) end_ = start_ + end_;
  }
  void Apply(float t) override { setter_(tween_detail::Interpolate(start_, end_, t)); }
  float Distance() const override { return tween_detail::Distance(start_, end_); }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
};

}  // namespace lumen
