#pragma once
// Where one key/value save file lives, as the save package understands it.
#include <filesystem>
#include <string>

namespace lumen {

/// File: a writable file, relative to `directory` or absolute. Resources: a read-only file
/// inside the packaged resources folder.
enum class SaveLocation : int { File = 0, Resources = 1 };

struct SaveSettings {
  SaveLocation location = SaveLocation::File;
  /// Relative to the location's folder; an absolute path is taken as it stands (File only).
  std::string path;
  /// Folder of a relative File path; empty means the persistent data folder at open time.
  std::filesystem::path directory;

  /// The file these settings name; empty when `path` is empty, holds a ".." part, or is a
  /// Resources path that would leave the resources folder (absolute).
  std::filesystem::path Resolve() const;
  bool ReadOnly() const { return location == SaveLocation::Resources; }
};

}  // namespace lumen
