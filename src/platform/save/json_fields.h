#pragma once
// Strict reading of JSON values into record fields: a value of the wrong kind throws, so a
// damaged record is reported instead of being read as something else.
#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace lumen {

/// `j` as the integer type (or enumeration) T; throws std::invalid_argument when `j` is not
/// an integer or does not fit.
template <class T>
T IntegerFrom(const nlohmann::json& j) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<T>(IntegerFrom<std::underlying_type_t<T>>(j));
  } else {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    if (!j.is_number_integer()) throw std::invalid_argument("expected an integer, found " + j.dump());
    if (j.is_number_unsigned()) {
      auto v = j.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        throw std::invalid_argument("integer out of range: " + j.dump());
      return static_cast<T>(v);
    }
    auto v = j.get<std::int64_t>();
    if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
      throw std::invalid_argument("integer out of range: " + j.dump());
    return static_cast<T>(v);
  }
}

/// Reads `obj[name]` into `field`; a missing field keeps the field's default.
template <class T>
void ReadField(const nlohmann::json& obj, const char* name, T& field) {
  auto it = obj.find(name);
  if (it == obj.end()) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) throw std::invalid_argument(std::string(name) + ": expected text");
    field = it->template get<std::string>();
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    if (it->is_null()) field.reset();
    else if (it->is_string()) field = it->template get<std::string>();
    else throw std::invalid_argument(std::string(name) + ": expected text or null");
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    field = IntegerFrom<T>(*it);
  } else {
    if (!it->is_array()) throw std::invalid_argument(std::string(name) + ": expected a list");
    field = it->template get<T>();
  }
}

}  // namespace lumen
