#pragma once
// Configuration assets are JSON files under the content's settings/ folder.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "platform/save/json_read.h"

namespace lumen {

/// Reads settings/`name` of the content folder as one JSON object; nullopt (one error logged,
/// naming the file) when it is missing or malformed.
std::optional<nlohmann::json> ReadSettingsAsset(const std::string& name);
/// Logs one error about a field of the asset settings/`name`.
void ReportSettingsAssetError(const std::string& name, const char* what);

/// Reads settings/`name` into a T through `fill(reader, T&)`. Keys of the wrong kind or out of
/// range keep T's defaults, each logged once (SettingsReader); nullopt, logged, only when the
/// file is missing or is not a JSON object.
template <class T, class Fill>
std::optional<T> LoadSettingsAsset(const std::string& name, Fill fill) {
  auto j = ReadSettingsAsset(name);
  if (!j) return std::nullopt;
  T value{};
  fill(SettingsReader(*j, name), value);
  return value;
}

}  // namespace lumen
