/*
 * Turns a record's configured file name and location into the settings a SaveFile opens with, and
 * loads that configuration from a settings asset.
 */
#include "persistence/file_settings.h"

#include <nlohmann/json.hpp>

#include "persistence/settings_asset.h"
#include "platform/save/save_paths.h"

namespace lumen {

SaveSettings FileSettings::GetFileSettings() const {
  SaveSettings s;
  switch (filePath) {
    case FilePath::Resources:
      s.location = SaveLocation::Resources;
      s.path = fileName;
      break;
    case FilePath::StreamingAssets:
      // The folder becomes part of the path itself, whereas PersistentData keeps the path relative
      // and passes its folder separately.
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
  auto loaded = LoadSettingsAsset<FileSettings>(name, [](const SettingsReader& r, FileSettings& fs) {
    r.Read("fileName", fs.fileName);
    r.Read("filePath", fs.filePath);
  });
  // Without a name a record would save to the folder itself.
  if (loaded && loaded->fileName.empty()) {
    ReportSettingsAssetError(name, "\"fileName\" must name the record's file");
    return std::nullopt;
  }
  return loaded;
}

}  // namespace lumen
