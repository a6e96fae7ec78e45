#pragma once
// Where the simulated platform services find their settings and write their files.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

namespace lumen {

/// Process-wide folders of the services. Main thread only. The app sets both from --content
/// and --data-dir; tests point the data dir at a temporary folder.
class ServicePaths {
 public:
  static void SetContentDir(const std::filesystem::path& dir);
  static void SetDataDir(const std::filesystem::path& dir);
  static std::filesystem::path ContentDir();
  /// Empty until set: services then keep their files in memory only.
  static std::filesystem::path DataDir();

  /// The settings file `name` of content/settings, with the data dir's settings/`name` merged
  /// over it key by key. An unreadable or unparsable file is logged and counts as empty.
  static nlohmann::json LoadSettings(std::string_view name);
};

}  // namespace lumen
