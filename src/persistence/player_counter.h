#pragma once
// Arithmetic on the player's counters (stars, gems, coins, cutters, sessions, the level): a
// counter stops at its limit instead of wrapping round to a negative number.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace lumen {

/// `value` changed by `delta`. A gain stops at the type's maximum; a spend stops at 0 and never
/// raises a value that is already below 0 (only a tampered file holds one).
template <class T>
constexpr T AddToCounter(T value, std::int64_t delta) {
  static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
  using Wide = __int128;
  Wide r = Wide(value) + Wide(delta);
  if (delta < 0) r = std::max<Wide>(r, std::min<Wide>(Wide(value), 0));
  r = std::min<Wide>(r, Wide(std::numeric_limits<T>::max()));
  r = std::max<Wide>(r, Wide(std::numeric_limits<T>::min()));
  return static_cast<T>(r);
}

/// `value` less `amount`, by the same rules (a negative `amount` is a gain).
template <class T>
constexpr T SpendFromCounter(T value, std::int64_t amount) {
  if (amount == std::numeric_limits<std::int64_t>::min()) return AddToCounter(value, std::numeric_limits<std::int64_t>::max());
  return AddToCounter(value, -amount);
}

}  // namespace lumen
