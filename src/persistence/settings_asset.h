#pragma once
// Configuration assets are JSON files under the content's settings/ folder.
#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>

namespace lumen {

/// Reads settings/`name` of the content folder as one JSON object; nullopt (one error logged,
/// naming the file) when it is missing or malformed.
std::optional<nlohmann::json> ReadSettingsAsset(const std::string& name);
/// Logs one error about a field of the asset settings/`name`.
void ReportSettingsAssetError(const std::string& name, const char* what);

/// Reads settings/`name` into a T through `fill(json, T&)`, which may throw on a bad field;
/// nullopt, logged, when the file or a field is bad.
template <class T, class Fill>
std::optional<T> LoadSettingsAsset(const std::string& name, Fill fill) {
  auto j = ReadSettingsAsset(name);
  if (!j) return std::nullopt;
  T value{};
  try {
    fill(*j, value);
  } catch (const std::exception& e) {
    ReportSettingsAssetError(name, e.what());
    return std::nullopt;
  }
  return value;
}

}  // namespace lumen
