#pragma once
// Reading JSON that comes from outside the code (saves, preferences, settings, caches, content):
// nesting is bounded before anything recurses through it, and writing never throws on text.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/named_enum.h"

namespace lumen {

/// Deepest nesting any record, preference or settings file of ours needs, with room to spare.
/// Parsing, copying, writing and destroying a JSON value all recurse once per level.
inline constexpr int kMaxJsonDepth = 64;

/// The deepest bracket nesting of `text`, brackets inside strings not counted. Stops scanning as
/// soon as it passes `limit` and then returns limit + 1.
int JsonNestingDepth(std::string_view text, int limit);

/// Parses `text` without exceptions. A text that is not JSON, or nests deeper than `maxDepth`,
/// gives a discarded value and the reason in `problem` ("is not valid JSON", "nests deeper than
/// 64 levels"); `problem` is cleared on success.
nlohmann::json ParseJson(std::string_view text, std::string* problem = nullptr, int maxDepth = kMaxJsonDepth);

/// `j` as text; malformed UTF-8 in a string is replaced by U+FFFD instead of throwing.
std::string DumpJson(const nlohmann::json& j, int indent = -1);

/// Reads the keys of one settings object, the one way every settings file of ours is read. A
/// key holding the wrong kind of value, or a number outside the range its field allows, keeps the
/// field's default and logs one error naming the file and the key; the other keys are still read.
/// Nothing here throws.
class SettingsReader {
 public:
  SettingsReader(const nlohmann::json& j, std::string file, std::string prefix = {});

  /// `field` = the value under `key` when it is there and of the field's kind; true when taken.
  template <class T>
  bool Read(const char* key, T& field) const;
  /// As above, and a number must also lie in [lo, hi].
  template <class T>
    requires std::is_arithmetic_v<T>
  bool Read(const char* key, T& field, T lo, T hi) const {
    T v = field;
    if (!Read(key, v)) return false;
    if (v < lo || v > hi) {
      Reject(key, std::to_string(v) + ", expected " +
                      (hi == std::numeric_limits<T>::max() ? "at least " + std::to_string(lo)
                                                           : std::to_string(lo) + " to " + std::to_string(hi)));
      return false;
    }
    field = v;
    return true;
  }
  /// An enumeration, written by an enumerator's name or its number.
  template <NamedEnum E>
  bool Read(const char* key, E& field) const {
    const nlohmann::json* v = Value(key);
    if (!v) return false;
    const EnumNames<E>& names = NamesOf<E>();
    for (const auto& [value, name] : names.entries())
      if ((v->is_string() && v->get<std::string>() == name) ||
          (v->is_number_integer() && v->get<std::int64_t>() == static_cast<std::int64_t>(value))) {
        field = value;
        return true;
      }
    Reject(key, DumpJson(*v) + ", expected one of " + names.List());
    return false;
  }
  template <class T>
  T Get(const char* key, T fallback) const {
    Read(key, fallback);
    return fallback;
  }
  /// The object under `key`; a missing key or one that is not an object reads as empty (the
  /// latter logged).
  SettingsReader Section(const char* key) const;
  /// The value under `key` when it is of `kind` ("a list", "an object"), else null (logged
  /// when present).
  const nlohmann::json* Find(const char* key, nlohmann::json::value_t kind) const;
  /// Logs the one error for `key` when its value is of the right kind but unusable ("\"sideways\",
  /// expected \"portrait\""); the caller keeps the default.
  void Reject(const char* key, const std::string& what) const;
  const nlohmann::json& json() const { return *j_; }
  const std::string& file() const { return file_; }
  const std::string& prefix() const { return prefix_; }

 private:
  const nlohmann::json* Value(const char* key) const;
  void Wrong(const char* key, const nlohmann::json& value, const char* expected) const;
  const nlohmann::json* j_;
  std::string file_, prefix_;
};

}  // namespace lumen
