/*
 * Translates a configured file name and location into save-package settings, and reads that
 * configuration from a settings asset.
 */
#include "persistence/file_settings.h"

#include <nlohmann/json.hpp>

#include "persistence/settings_asset.h"
#include "platform/save/json_fields.h"
#include "platform/save/save_paths.h"

namespace lumen {

SaveSettings FileSettings::GetFileSettings() const {
  SaveSettings s;
  // Only Resources changes `location`. StreamingAssets joins folder and name into one path,
  // whereas PersistentData passes the folder separately in `directory` and keeps `path` relative.
  switch (filePath) {
    case FilePath::Resources:
      s.location = SaveLocation::Resources;
      s.path = fileName;
      break;
    case FilePath::StreamingAssets:
      s.path = SavePaths::StreamingAssetsPath().string() + "/" + fileName;
      break;
    case FilePath::PersistentData:
      s.path = fileName;
      s.directory = SavePaths::PersistentDataPath();
      break;
  }
  return s;
}

std::optional<FileSettings> FileSettings::LoadAsset(const std::string& name) {
  return LoadSettingsAsset<FileSettings>(name, [](const nlohmann::json& j, FileSettings& fs) {
    ReadField(j, "fileName", fs.fileName);
    ReadField(j, "filePath", fs.filePath);
  });
}

}  // namespace lumen
