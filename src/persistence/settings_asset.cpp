/*
 * Reads configuration files for LoadSettingsAsset in three stages: the name is checked, the file
 * read, and its text parsed. Each failure logs one error and ends in nullopt, so callers need not
 * log it again.
 */
#include "persistence/settings_asset.h"

#include <nlohmann/json.hpp>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/save/save_paths.h"
#include "platform/save/json_read.h"

namespace lumen {

std::optional<nlohmann::json> ReadSettingsAsset(const std::string& name) {
  // Scene files name assets; a name may reach into a subfolder but never out of settings/.
  const std::filesystem::path relative(name);
  // Appending a path that is absolute or has a root name could replace the settings folder instead
  // of extending it.
  bool inside = !name.empty() && relative.is_relative() && !relative.has_root_name();
  // "areas/a.json" passes, while "../a.json" and even "areas/../a.json" are refused, because any
  // ".." part fails.
  for (const auto& part : relative) inside = inside && part != "..";
  if (!inside) {
    Log::Error("settings asset name \"{}\" is refused: it must name a file inside the settings folder", name);
    return std::nullopt;
  }
  auto path = SavePaths::ContentDir() / "settings" / name;
  auto text = ReadFile(path);
  if (!text) {
    Log::Error("settings asset {} is missing; check the content folder", path.string());
    return std::nullopt;
  }
  std::string problem;
  auto j = ParseJson(*text, &problem);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("settings asset {} {}; fix the file", path.string(), problem.empty() ? "is not a JSON object" : problem);
    return std::nullopt;
  }
  return j;
}

void ReportSettingsAssetError(const std::string& name, const char* what) {
  Log::Error("settings asset {}: {}; fix the file", name, what);
}

}  // namespace lumen
