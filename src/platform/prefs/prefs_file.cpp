#include "platform/prefs/prefs_file.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/save/json_read.h"

namespace lumen::prefs_file {
namespace {
using nlohmann::json;

constexpr const char* kNaN = "NaN";
constexpr const char* kInf = "Infinity";
constexpr const char* kNegInf = "-Infinity";

json EncodeFloat(float f) {
  if (std::isnan(f)) return kNaN;
  if (std::isinf(f)) return f > 0 ? kInf : kNegInf;
  // float → double is exact, and the double prints with enough digits to read back the same float.
  return static_cast<double>(f);
}

bool DecodeFloat(const json& v, float& out) {
  // Whole numbers are accepted too, so a hand-written 3 reads as 3.0.
  if (v.is_number()) {
    out = static_cast<float>(v.get<double>());
    return true;
  }
  if (!v.is_string()) return false;
  const auto& s = v.get_ref<const std::string&>();
  if (s == kNaN) out = std::numeric_limits<float>::quiet_NaN();
  else if (s == kInf) out = std::numeric_limits<float>::infinity();
  else if (s == kNegInf) out = -std::numeric_limits<float>::infinity();
  else return false;
  return true;
}

// Bytes of the well-formed UTF-8 sequence at `i`, 0 when the bytes there are malformed.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + i;
  const auto* end = reinterpret_cast<const unsigned char*>(text.data()) + text.size();
  unsigned char c = *p;
  if (c < 0x80) return 1;
  int extra;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) extra = 1;
  else if (c == 0xE0) extra = 2, lo = 0xA0;                    // no overlong forms
  else if (c == 0xED) extra = 2, hi = 0x9F;                    // no surrogates
  else if (c >= 0xE1 && c <= 0xEF) extra = 2;
  else if (c == 0xF0) extra = 3, lo = 0x90;                    // no overlong forms
  else if (c == 0xF4) extra = 3, hi = 0x8F;                    // nothing above U+10FFFF
  else if (c >= 0xF1 && c <= 0xF3) extra = 3;
  else return 0;
  if (end - p <= extra) return 0;
  if (p[1] < lo || p[1] > hi) return 0;
  for (int i2 = 2; i2 <= extra; ++i2)
    if (p[i2] < 0x80 || p[i2] > 0xBF) return 0;
  return static_cast<size_t>(extra) + 1;
}

// A noncharacter (U+FDD0 to U+FDEF) that `text` does not contain, as UTF-8; empty if it holds all.
std::string UnusedMarker(std::string_view text) {
  for (unsigned cp = 0xFDD0; cp <= 0xFDEF; ++cp) {
    std::string m{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (cp & 0x3F))};
    if (text.find(m) == std::string_view::npos) return m;
  }
  return {};
}

// `text` with every malformed byte replaced by `marker`, so the JSON around it still parses.
std::string MarkMalformed(std::string_view text, const std::string& marker) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size();) {
    size_t n = Utf8SequenceLength(text, i);
    if (n == 0) {
      out += marker;
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

bool HoldsMarker(const std::string& key, const json& entry, const std::string& marker) {
  if (key.find(marker) != std::string::npos) return true;
  if (!entry.is_object()) return false;
  for (const auto& [k, v] : entry.items())
    if (k.find(marker) != std::string::npos || (v.is_string() && v.get_ref<const std::string&>().find(marker) != std::string::npos))
      return true;
  return false;
}

// Reason for rejecting one entry, empty when it decoded.
std::string DecodeEntry(const json& entry, PrefsValue& out) {
  if (!entry.is_object()) return "is not an object";
  auto type = entry.find("type");
  auto value = entry.find("value");
  // The iterator is compared with end before it is dereferenced; the order of these tests matters.
  if (type == entry.end() || !type->is_string()) return "has no \"type\" text";
  if (value == entry.end()) return "has no \"value\"";
  const auto& t = type->get_ref<const std::string&>();
  if (t == "int") {
    // A number written as 5.0 is a float to the JSON library and is refused here.
    if (!value->is_number_integer()) return "is an int without an integer value";
    // Unsigned and signed 64-bit JSON integers both have to fit a 32-bit int.
    if (value->is_number_unsigned() ? value->get<std::uint64_t>() > std::numeric_limits<int>::max()
                                    : (value->get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                       value->get<std::int64_t>() > std::numeric_limits<int>::max()))
      return "is an int out of the 32-bit range";
    // The range check above guarantees that this cast loses nothing.
    out = static_cast<int>(value->get<std::int64_t>());
  } else if (t == "float") {
    float f = 0;
    if (!DecodeFloat(*value, f)) return "is a float without a number value";
    out = f;
  } else if (t == "string") {
    if (!value->is_string()) return "is a string without a text value";
    out = value->get<std::string>();
  } else {
    return "has the unknown type \"" + t + "\"";
  }
  return {};
}
}  // namespace

std::string Encode(const PrefsValues& values) {
  json entries = json::object();
  for (const auto& [key, value] : values) {
    json entry;
    // The tag follows the type the variant holds. A new alternative in PrefsValue would fall into
    // the last branch and be tagged "string", so it needs its own branch here and in DecodeEntry.
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int>) entry = {{"type", "int"}, {"value", v}};
          else if constexpr (std::is_same_v<T, float>) entry = {{"type", "float"}, {"value", EncodeFloat(v)}};
          else entry = {{"type", "string"}, {"value", v}};
        },
        value);
    entries[key] = std::move(entry);
  }
  json root = {{"format", kFormat}, {"values", std::move(entries)}};
  // The setters keep text valid UTF-8; replacing is the last guard so that a write never throws.
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string Decode(std::string_view text, PrefsValues& out, std::vector<std::string>* dropped) {
  out.clear();
  // A malformed byte inside one text loses that entry only: it is marked, the file parses, and
  // the entry holding the mark is dropped below.
  std::string marker, marked;
  if (!IsValidUtf8(text) && !(marker = UnusedMarker(text)).empty()) {
    marked = MarkMalformed(text, marker);
    text = marked;
  }
  std::string problem;
  json root = ParseJson(text, &problem);
  if (root.is_discarded()) return problem == "is not valid JSON" ? "not JSON" : problem;
  if (!root.is_object()) return "the top level is not an object";
  auto format = root.find("format");
  if (format == root.end() || !format->is_number_integer()) return "no \"format\" number";
  if (format->get<std::int64_t>() != kFormat)
    return "unsupported format " + std::to_string(format->get<std::int64_t>());
  auto values = root.find("values");
  if (values == root.end() || !values->is_object()) return "\"values\" is not an object";
  PrefsValues decoded;
  for (const auto& [key, entry] : values->items()) {
    PrefsValue v;
    std::string why = !marker.empty() && HoldsMarker(key, entry, marker) ? "holds bytes that are not UTF-8"
                                                                        : DecodeEntry(entry, v);
    if (!why.empty()) {
      if (dropped) dropped->push_back("\"" + key + "\" " + why);
      continue;
    }
    decoded.emplace(key, std::move(v));
  }
  out = std::move(decoded);
  return {};
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    size_t n = Utf8SequenceLength(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string RepairUtf8(std::string_view text) {
  // The JSON writer's replacement is the same one a saved file would get, so memory and disk agree.
  std::string quoted = json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
  // Parsing undoes the quotes and escapes that dump added, leaving only the replacements as
  // changes.
  return json::parse(quoted).get<std::string>();
}

}  // namespace lumen::prefs_file
