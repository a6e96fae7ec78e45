/*
 * Derives the save folders from DataPaths, with a fallback from the user's environment for the
 * data folder alone. Nothing is cached here: each call asks DataPaths again.
 */
#include "platform/save/save_paths.h"

#include <cstdlib>

#include "platform/core/data_paths.h"

namespace lumen {
namespace fs = std::filesystem;

namespace {
fs::path DefaultDataDir() {
  // A variable that is set but empty counts as unset; joining onto it would give a relative path.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "lumenhaus";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "lumenhaus";
  // With neither variable set, the folder is relative to the working directory.
  return fs::path("lumenhaus-data");
}
}  // namespace

fs::path SavePaths::DataDir() {
  fs::path data = DataPaths::Get().data;
  return data.empty() ? DefaultDataDir() : data;
}

fs::path SavePaths::ContentDir() { return DataPaths::Get().content; }

fs::path SavePaths::PersistentDataPath() { return DataDir() / "saves"; }
fs::path SavePaths::StreamingAssetsPath() { return ContentDir() / "StreamingAssets"; }
fs::path SavePaths::ResourcesPath() { return ContentDir() / "Resources"; }

}  // namespace lumen
