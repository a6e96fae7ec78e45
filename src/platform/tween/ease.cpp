#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace lumen {
namespace {
constexpr float kPi = Mathf::PI;

float Pow(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }
float InOutPow(float t, int n) {
  return t < 0.5f ? Pow(2 * t, n) / 2 : 1 - Pow(2 - 2 * t, n) / 2;
}

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// A decaying sine with amplitude `a` and period `p` over unit time; `s` shifts its phase so the
// curve meets its end value.
float InElastic(float t, float a, float p) {
  const float s = a <= 1 ? p / 4 : p / (2 * kPi) * std::asin(1 / a);
  const float u = t - 1;
  return -(a * std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * kPi / p));
}
float OutElastic(float t, float a, float p) {
  const float s = a <= 1 ? p / 4 : p / (2 * kPi) * std::asin(1 / a);
  return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

// A triangle wave over an odd number of segments (so it ends high), blended towards the plain
// ramp by the decay envelope. The blend keeps the value inside 0..1.
float FlashWave(float t, float flashes, float decay) {
  int n = std::max(1, static_cast<int>(flashes));
  if (n % 2 == 0) ++n;
  const float x = t * static_cast<float>(n);
  const int k = std::min(static_cast<int>(x), n - 1);
  const float f = x - static_cast<float>(k);
  const float wave = k % 2 == 0 ? f : 1 - f;
  decay = Mathf::Clamp(decay, -1, 1);
  const float envelope = decay >= 0 ? 1 - decay * t : 1 + decay * (1 - t);
  return t + (wave - t) * envelope;
}
}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
  // The ends are exact whatever the curve's arithmetic gives there: a finished tween must sit
  // on its end value, not a rounding error away from it.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  const float s = overshoot;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InElastic: return InElastic(t, std::max(1.0f, s), period > 0 ? period : 0.3f);
    case Ease::OutElastic: return OutElastic(t, std::max(1.0f, s), period > 0 ? period : 0.3f);
    case Ease::InOutElastic: {
      const float a = std::max(1.0f, s), p = period > 0 ? period : 0.45f;
      return t < 0.5f ? InElastic(2 * t, a, p) / 2 : (OutElastic(2 * t - 1, a, p) + 1) / 2;
    }
    case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      const float s2 = s * 1.525f;
      if (t < 0.5f) return (2 * t) * (2 * t) * ((s2 + 1) * 2 * t - s2) / 2;
      const float u = 2 * t - 2;
      return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    // The timing eases of the flash family: flashes quicken (in), slow down (out) or both.
    case Ease::Flash: return FlashWave(t, s, period);
    case Ease::InFlash: return FlashWave(InPow(t, 2), s, period);
    case Ease::OutFlash: return FlashWave(OutPow(t, 2), s, period);
    case Ease::InOutFlash: return FlashWave(InOutPow(t, 2), s, period);
  }
  return t;  // a number outside the enumeration (a hand-edited scene file) plays linearly
}

std::string_view EaseName(Ease ease) {
  static constexpr std::string_view kNames[kEaseCount] = {
      "Linear",     "InSine",     "OutSine",      "InOutSine",  "InQuad",     "OutQuad",
      "InOutQuad",  "InCubic",    "OutCubic",     "InOutCubic", "InQuart",    "OutQuart",
      "InOutQuart", "InQuint",    "OutQuint",     "InOutQuint", "InExpo",     "OutExpo",
      "InOutExpo",  "InCirc",     "OutCirc",      "InOutCirc",  "InElastic",  "OutElastic",
      "InOutElastic", "InBack",   "OutBack",      "InOutBack",  "InBounce",   "OutBounce",
      "InOutBounce", "Flash",     "InFlash",      "OutFlash",   "InOutFlash"};
  const auto i = static_cast<int32_t>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : "Unknown";
}

}  // namespace lumen
