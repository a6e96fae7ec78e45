#pragma once
// Which save file a record uses: a name and one of three locations. Set in configuration
// assets, never at run time.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/named_enum.h"
#include "platform/save/save_settings.h"

namespace lumen {

enum class FilePath : std::int32_t { PersistentData = 0, StreamingAssets = 1, Resources = 2 };
LUMEN_ENUM_NAMES(FilePath, PersistentData, StreamingAssets, Resources)

struct FileSettings {
  /// The file's name, or its path relative to the location.
  std::string fileName;
  FilePath filePath = FilePath::PersistentData;

  const std::string& GetFileName() const { return fileName; }
  FilePath GetFilePath() const { return filePath; }
  /// Fresh save-package settings for this file: Resources → the read-only packaged resources;
  /// StreamingAssets → the absolute path "<streaming folder>/<fileName>"; PersistentData →
  /// `fileName` in the persistent data folder; any other value → the package's defaults.
  SaveSettings GetFileSettings() const;

  /// The asset settings/`name` ({"fileName": …, "filePath": "PersistentData"}, the location
  /// by name or number); nullopt, logged, when it is missing or malformed or names no file.
  static std::optional<FileSettings> LoadAsset(const std::string& name);
};

}  // namespace lumen
