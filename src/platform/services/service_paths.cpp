#include "platform/services/service_paths.h"

#include <string>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"

namespace lumen {
namespace {

#ifdef LUMEN_CONTENT_DIR
std::filesystem::path gContent = LUMEN_CONTENT_DIR;
#else
std::filesystem::path gContent = "content";
#endif
std::filesystem::path gData;

nlohmann::json ReadSettingsFile(const std::filesystem::path& path) {
  auto text = ReadFile(path);
  if (!text) return nlohmann::json::object();
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("{}: not a JSON object; its settings are ignored (fix the file's syntax)", path.string());
    return nlohmann::json::object();
  }
  return j;
}

}  // namespace

void ServicePaths::SetContentDir(const std::filesystem::path& dir) { gContent = dir; }
void ServicePaths::SetDataDir(const std::filesystem::path& dir) { gData = dir; }
std::filesystem::path ServicePaths::ContentDir() { return gContent; }
std::filesystem::path ServicePaths::DataDir() { return gData; }

nlohmann::json ServicePaths::LoadSettings(std::string_view name) {
  nlohmann::json base = ReadSettingsFile(gContent / "settings" / std::string(name));
  if (!gData.empty()) base.merge_patch(ReadSettingsFile(gData / "settings" / std::string(name)));
  return base;
}

}  // namespace lumen
