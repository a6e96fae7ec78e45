/*
 * Loads a service's JSON settings in two layers, the content folder's file first and the data
 * folder's file patched over it. Each layer always yields an object, so a missing or broken file
 * leaves the other in force.
 */
#include "platform/services/service_paths.h"

#include <string>

#include "platform/core/atomic_file.h"
#include "platform/core/data_paths.h"
#include "platform/core/log.h"
#include "platform/save/json_read.h"

namespace lumen {
namespace {

nlohmann::json ReadSettingsFile(const std::filesystem::path& path) {
  auto text = ReadFile(path);
  if (!text) return nlohmann::json::object();
  std::string problem;
  auto j = ParseJson(*text, &problem);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("{}: {}; its settings are ignored (fix the file's syntax)", path.string(),
               problem.empty() ? "not a JSON object" : problem);
    return nlohmann::json::object();
  }
  return j;
}

}  // namespace

std::filesystem::path ServicePaths::ContentDir() { return DataPaths::Get().content; }
std::filesystem::path ServicePaths::DataDir() { return DataPaths::Get().data; }

nlohmann::json ServicePaths::LoadSettings(std::string_view name) {
  const DataPaths paths = DataPaths::Get();
  nlohmann::json base = ReadSettingsFile(paths.content / "settings" / std::string(name));
  // Merge-patch rules apply: nested objects merge, arrays are replaced whole, and a null in the
  // data file removes the base's key.
  if (!paths.data.empty()) base.merge_patch(ReadSettingsFile(paths.data / "settings" / std::string(name)));
  return base;
}

}  // namespace lumen
