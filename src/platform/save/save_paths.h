#pragma once
// The three save locations, derived from the folders in DataPaths.
#include <filesystem>

namespace lumen {

class SavePaths {
 public:
  /// Root of everything the game writes (prefs, saves/, logs/): DataPaths' data folder, else
  /// $XDG_DATA_HOME/lumenhaus, else ~/.local/share/lumenhaus.
  static std::filesystem::path DataDir();
  /// DataPaths' content folder.
  static std::filesystem::path ContentDir();
  /// The data dir's saves/: writable record files.
  static std::filesystem::path PersistentDataPath();
  /// The content's StreamingAssets/: files addressed by absolute path.
  static std::filesystem::path StreamingAssetsPath();
  /// The content's Resources/: read-only packaged data, never written at run time.
  static std::filesystem::path ResourcesPath();
};

}  // namespace lumen
