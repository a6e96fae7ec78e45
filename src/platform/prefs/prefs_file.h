#pragma once
// The on-disk encoding of the preference store:
// {"format": 1, "values": {"key": {"type": "int"|"float"|"string", "value": ...}}}
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/prefs_value.h"

namespace lumen::prefs_file {

/// The format number this build writes and the only one it reads.
inline constexpr int kFormat = 1;

/// Encodes every value; never throws. Non-finite floats, which JSON cannot hold as numbers, are
/// written as the texts "NaN", "Infinity" and "-Infinity".
std::string Encode(const PrefsValues& values);

/// Decodes a whole file into `out`. Returns an empty string when the file could be read, else a
/// short reason ("not JSON", "\"values\" is not an object", ...) and leaves `out` empty. An entry
/// that does not decode is left out of `out` and described in `dropped` ("\"key\" is ...").
std::string Decode(std::string_view text, PrefsValues& out, std::vector<std::string>* dropped = nullptr);

/// True when `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);
/// `text` with every malformed UTF-8 sequence replaced by U+FFFD.
std::string RepairUtf8(std::string_view text);

}  // namespace lumen::prefs_file
