#pragma once
// Name tables for the services' enumerations, whose values run 0, 1, 2, … in table order.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace lumen {

template <class E, size_t N>
const char* EnumName(const std::array<const char*, N>& names, E e, const char* unknown) {
  auto i = static_cast<size_t>(e);
  return i < N ? names[i] : unknown;
}

template <class E, size_t N>
std::optional<E> EnumFromName(const std::array<const char*, N>& names, std::string_view s) {
  for (size_t i = 0; i < N; ++i)
    if (s == names[i]) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace lumen
