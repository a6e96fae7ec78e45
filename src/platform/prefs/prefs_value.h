#pragma once
// The typed value of one preference and the map the store keeps them in.
#include <map>
#include <string>
#include <variant>

namespace lumen {

/// One stored preference: exactly one of int, float or UTF-8 text; the last setter decides which.
using PrefsValue = std::variant<int, float, std::string>;

/// Keys in order, so a saved file lists them the same way every time; `std::less<>` lets lookups
/// take a string_view without building a string.
using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

}  // namespace lumen
