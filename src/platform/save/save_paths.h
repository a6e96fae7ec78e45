#pragma once
// The folders behind the three save locations. The app sets them from --data-dir and from the
// build's content folder before any record opens its file.
#include <filesystem>

namespace lumen {

class SavePaths {
 public:
  /// Root of everything the game writes (prefs, saves/, logs/). Default: $XDG_DATA_HOME/lumenhaus,
  /// else ~/.local/share/lumenhaus. Main thread, before the first save file opens.
  static void SetDataDir(const std::filesystem::path& dir);
  /// Root of the packaged, read-only content (scenes, settings, generated catalogues).
  /// Default: "content" under the working folder.
  static void SetContentDir(const std::filesystem::path& dir);

  static std::filesystem::path DataDir();
  static std::filesystem::path ContentDir();
  /// The data dir's saves/: writable record files.
  static std::filesystem::path PersistentDataPath();
  /// The content's StreamingAssets/: files addressed by absolute path.
  static std::filesystem::path StreamingAssetsPath();
  /// The content's Resources/: read-only packaged data, never written at run time.
  static std::filesystem::path ResourcesPath();
};

}  // namespace lumen
