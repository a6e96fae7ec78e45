#pragma once
// Where the simulated platform services find their settings and write their files.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

namespace lumen {

/// The services' view of DataPaths.
class ServicePaths {
 public:
  static std::filesystem::path ContentDir();
  /// Empty when DataPaths has no data folder: services then keep their files in memory only.
  static std::filesystem::path DataDir();

  /// The settings file `name` of content/settings, with the data dir's settings/`name` merged
  /// over it key by key. An unreadable or unparsable file is logged and counts as empty.
  static nlohmann::json LoadSettings(std::string_view name);
};

}  // namespace lumen
