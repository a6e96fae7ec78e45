#pragma once
// Reading JSON that comes from outside the code (saves, preferences, settings, caches, content):
// nesting is bounded before anything recurses through it, and writing never throws on text.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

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

/// Reads the keys of one settings object. A key holding the wrong kind of value keeps the
/// field's default and logs one error naming the file, the key and the kind it needs.
class SettingsReader {
 public:
  SettingsReader(const nlohmann::json& j, std::string file, std::string prefix = {});

  /// `field` = the value under `key` when it is there and of the field's kind.
  template <class T>
  void Read(const char* key, T& field) const;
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
  const nlohmann::json& json() const { return *j_; }

 private:
  void Wrong(const char* key, const nlohmann::json& value, const char* expected) const;
  const nlohmann::json* j_;
  std::string file_, prefix_;
};

}  // namespace lumen
