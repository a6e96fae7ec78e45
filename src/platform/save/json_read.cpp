/*
 * Turns JSON text into values and settings values into typed fields, reporting bad input instead
 * of throwing. ParseJson has JsonNestingDepth scan the raw text first, so text nested beyond the
 * limit is never parsed. A SettingsReader then looks keys up in a JSON object it points to but
 * does not own: that object must outlive the reader and the readers Section makes from it. Read
 * checks kind and range before it assigns, so a refused value leaves the field as it was and is
 * logged through Wrong.
 */
#include "platform/save/json_read.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "platform/core/log.h"

namespace lumen {
namespace {
const nlohmann::json& EmptyObject() {
  // Static because readers keep a pointer to it; a reader over a missing section would otherwise
  // point at a dead object.
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}

const char* KindName(nlohmann::json::value_t kind) {
  using V = nlohmann::json::value_t;
  switch (kind) {
    case V::object: return "an object";
    case V::array: return "a list";
    case V::string: return "a text";
    case V::boolean: return "true or false";
    case V::number_integer:
    case V::number_unsigned: return "an integer";
    case V::number_float: return "a number";
    case V::null: return "null";
    default: return "a value";
  }
}
}  // namespace

int JsonNestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // This covers a doubled backslash too: the second one is skipped, and a quote after the pair
      // still ends the string.
      if (c == '\\') ++i;  // the escaped character is never a quote that ends the string
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // deepest is raised inside the condition. With limit 1, "[[1]]" reaches depth 2 at the
      // second bracket and returns 2 without scanning on.
      if (++depth > deepest && (deepest = depth) > limit) return limit + 1;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A surplus closing bracket must not take depth below 0, or later openings would be counted
      // too low. Bracket kinds are not matched here; the parser rejects such text.
      --depth;
    }
  }
  return deepest;
}

nlohmann::json ParseJson(std::string_view text, std::string* problem, int maxDepth) {
  if (problem) problem->clear();
  if (JsonNestingDepth(text, maxDepth) > maxDepth) {
    if (problem) *problem = "nests deeper than " + std::to_string(maxDepth) + " levels";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() && problem) *problem = "is not valid JSON";
  return j;
}

std::string DumpJson(const nlohmann::json& j, int indent) {
  return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Anything but an object is swapped for the empty one, so j_ is never null and lookups simply find
// nothing.
SettingsReader::SettingsReader(const nlohmann::json& j, std::string file, std::string prefix)
    : j_(j.is_object() ? &j : &EmptyObject()), file_(std::move(file)), prefix_(std::move(prefix)) {}

void SettingsReader::Wrong(const char* key, const nlohmann::json& value, const char* expected) const {
  Log::Error("{}: setting \"{}{}\" is {}, expected {}; it is ignored", file_, prefix_, key, KindName(value.type()),
             expected);
}

void SettingsReader::Reject(const char* key, const std::string& what) const {
  Log::Error("{}: setting \"{}{}\" is {}; it is ignored", file_, prefix_, key, what);
}

const nlohmann::json* SettingsReader::Value(const char* key) const {
  auto it = j_->find(key);
  return it == j_->end() ? nullptr : &*it;
}

template <class T>
bool SettingsReader::Read(const char* key, T& field) const {
  const nlohmann::json* found = Value(key);
  if (!found) return false;
  const nlohmann::json& v = *found;
  if constexpr (std::is_same_v<T, bool>) {
    if (!v.is_boolean()) return Wrong(key, v, "true or false"), false;
    field = v.get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!v.is_string()) return Wrong(key, v, "a text"), false;
    field = v.get<std::string>();
  } else if constexpr (std::is_floating_point_v<T>) {
    // Checked as a double before narrowing: for a float field, 1e39 is finite but above the
    // largest float (about 3.4e38), so it is refused. Integers in the file are accepted as well.
    if (!v.is_number() || !std::isfinite(v.get<double>()) ||
        std::fabs(v.get<double>()) > static_cast<double>(std::numeric_limits<T>::max()))
      return Wrong(key, v, "a finite number"), false;
    field = static_cast<T>(v.get<double>());
  } else {
    static_assert(std::is_integral_v<T>);
    bool fits = false;
    // The parser stores integers from 0 up as unsigned and negative ones as signed, so each is
    // compared in its own type. For an int field 3000000000 is above 2147483647 and refused; for
    // an unsigned field -1 is below 0 and refused.
    if (v.is_number_unsigned())
      fits = v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    else if (v.is_number_integer())
      fits = v.get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
             (v.get<std::int64_t>() <= 0 ||
              static_cast<std::uint64_t>(v.get<std::int64_t>()) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()));
    if (!fits) return Wrong(key, v, std::is_signed_v<T> ? "an integer" : "a whole number of 0 or more"), false;
    field = v.is_number_unsigned() ? static_cast<T>(v.get<std::uint64_t>()) : static_cast<T>(v.get<std::int64_t>());
  }
  return true;
}

// The body of Read lives in this source file, so a field type used elsewhere needs a line here or
// the program does not link.
template bool SettingsReader::Read<bool>(const char*, bool&) const;
template bool SettingsReader::Read<std::string>(const char*, std::string&) const;
template bool SettingsReader::Read<float>(const char*, float&) const;
template bool SettingsReader::Read<double>(const char*, double&) const;
template bool SettingsReader::Read<int>(const char*, int&) const;
template bool SettingsReader::Read<long>(const char*, long&) const;
template bool SettingsReader::Read<long long>(const char*, long long&) const;
template bool SettingsReader::Read<unsigned>(const char*, unsigned&) const;
template bool SettingsReader::Read<unsigned long>(const char*, unsigned long&) const;
template bool SettingsReader::Read<unsigned long long>(const char*, unsigned long long&) const;

const nlohmann::json* SettingsReader::Find(const char* key, nlohmann::json::value_t kind) const {
  auto it = j_->find(key);
  if (it == j_->end()) return nullptr;
  // The kind must match exactly: a parsed 5 is number_unsigned and would be refused under
  // number_integer.
  if (it->type() == kind) return &*it;
  Wrong(key, *it, KindName(kind));
  return nullptr;
}

SettingsReader SettingsReader::Section(const char* key) const {
  const nlohmann::json* s = Find(key, nlohmann::json::value_t::object);
  // The prefix grows with each level: "music" inside "audio" gives "audio.music.", so log lines
  // name the full path of a key.
  return SettingsReader(s ? *s : EmptyObject(), file_, prefix_ + key + ".");
}

}  // namespace lumen
