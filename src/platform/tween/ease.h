#pragma once
// Easing curves: map a tween's linear progress 0..1 to the progress its value shows.
#include <cstdint>
#include <string_view>

#include "platform/core/named_enum.h"

namespace lumen {

/// The curves a tween can use. The numbers are stored in scene files: append, never renumber.
enum class Ease : int32_t {
  Linear = 0,
  InSine = 1, OutSine = 2, InOutSine = 3,
  InQuad = 4, OutQuad = 5, InOutQuad = 6,
  InCubic = 7, OutCubic = 8, InOutCubic = 9,
  InQuart = 10, OutQuart = 11, InOutQuart = 12,
  InQuint = 13, OutQuint = 14, InOutQuint = 15,
  InExpo = 16, OutExpo = 17, InOutExpo = 18,
  InCirc = 19, OutCirc = 20, InOutCirc = 21,
  InElastic = 22, OutElastic = 23, InOutElastic = 24,
  InBack = 25, OutBack = 26, InOutBack = 27,
  InBounce = 28, OutBounce = 29, InOutBounce = 30,
  Flash = 31, InFlash = 32, OutFlash = 33, InOutFlash = 34,
};
LUMEN_ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
                 InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo,
                 InOutExpo, InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack,
                 InOutBack, InBounce, OutBounce, InOutBounce, Flash, InFlash, OutFlash, InOutFlash)
inline constexpr int kEaseCount = 35;

/// Overshoot of the back eases when none is given (about 10 % past the end).
inline constexpr float kDefaultOvershoot = 1.70158f;

/// The eased progress at linear progress `t` (clamped to 0..1); exactly 0 at 0 and 1 at 1.
/// `overshoot`: how far back eases overshoot, the amplitude of elastic eases (at least 1) and
/// the number of flashes of flash eases. `period`: the period of elastic eases (0 = their
/// usual 0.3, or 0.45 in-out) and the decay of flash eases (-1..1: 0 none, above 0 the flashes
/// fade towards the end, below 0 they grow).
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0);

/// "OutQuad" and so on; "Unknown" for a number outside the enumeration.
std::string_view EaseName(Ease ease);

}  // namespace lumen
