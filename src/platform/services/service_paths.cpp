/*
 * Locates the services' folders through DataPaths and reads their JSON settings, laying the data
 * folder's file over the one shipped in content.
 */
#include "platform/services/service_paths.h"

#include <string>

#include "platform/core/atomic_file.h"
#include "platform/core/data_paths.h"
#include "platform/core/log.h"

namespace lumen {
namespace {

nlohmann::json ReadSettingsFile(const std::filesystem::path& path) {
  auto text = ReadFile(path);
  if (!text) return nlohmann::json::object();
  // Parsing with exceptions off reports bad syntax as a discarded value, which is handled below.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("{}: not a JSON object; its settings are ignored (fix the file's syntax)", path.string());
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
  // A merge patch goes into nested objects, replaces arrays whole, and removes a key whose
  // override is null.
  if (!paths.data.empty()) base.merge_patch(ReadSettingsFile(paths.data / "settings" / std::string(name)));
  return base;
}

}  // namespace lumen
