#pragma once
// The names of an enumeration's values, declared once next to the enumeration so that files may
// write a value by name ("Sliced") as well as by number:
//
//   enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
//   LUMEN_ENUM_NAMES(ImageType, Simple, Sliced, Tiled, Filled)
//
// Place it in the enumeration's namespace (argument-dependent lookup finds it from there).
#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumen {

template <class E>
class EnumNames {
 public:
  /// `spelled` is the macro's list as written ("Simple, Sliced"); `values` the same enumerators.
  EnumNames(std::string_view spelled, std::initializer_list<E> values) {
    auto value = values.begin();
    while (!spelled.empty() && value != values.end()) {
      const size_t comma = spelled.find(',');
      entries_.emplace_back(*value++, Trim(spelled.substr(0, comma)));
      spelled = comma == std::string_view::npos ? std::string_view() : spelled.substr(comma + 1);
    }
  }

  std::optional<E> Find(std::string_view name) const {
    for (const auto& [v, n] : entries_)
      if (n == name) return v;
    return std::nullopt;
  }
  /// The name of `e`, or null when it is none of the listed enumerators.
  const char* NameOf(E e) const {
    for (const auto& [v, n] : entries_)
      if (v == e) return n.c_str();
    return nullptr;
  }
  /// "Simple, Sliced, Tiled, Filled", for messages.
  std::string List() const {
    std::string out;
    for (const auto& [v, n] : entries_) out += (out.empty() ? "" : ", ") + n;
    return out;
  }
  const std::vector<std::pair<E, std::string>>& entries() const { return entries_; }

 private:
  static std::string Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
  }
  std::vector<std::pair<E, std::string>> entries_;
};

/// An enumeration whose names were declared with LUMEN_ENUM_NAMES.
template <class E>
concept NamedEnum = requires(E e) {
  { LumenEnumNames(e) } -> std::same_as<const EnumNames<E>&>;
};

template <NamedEnum E>
const EnumNames<E>& NamesOf() {
  return LumenEnumNames(E{});
}

}  // namespace lumen

#define LUMEN_ENUM_NAMES(E, ...)                                              \
  [[maybe_unused]] inline const ::lumen::EnumNames<E>& LumenEnumNames(E) {    \
    using enum E;                                                             \
    static const ::lumen::EnumNames<E> names(#__VA_ARGS__, {__VA_ARGS__});    \
    return names;                                                             \
  }
