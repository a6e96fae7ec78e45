#include "platform/save/save_paths.h"

#include <cstdlib>
#include <mutex>

namespace lumen {
namespace fs = std::filesystem;

namespace {
struct Dirs {
  std::mutex mutex;
  fs::path data;
  fs::path content;
};

Dirs& D() {
  static Dirs dirs;
  return dirs;
}

fs::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "lumenhaus";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "lumenhaus";
  return fs::path("lumenhaus-data");
}
}  // namespace

void SavePaths::SetDataDir(const fs::path& dir) {
  std::lock_guard lock(D().mutex);
  D().data = dir;
}

void SavePaths::SetContentDir(const fs::path& dir) {
  std::lock_guard lock(D().mutex);
  D().content = dir;
}

fs::path SavePaths::DataDir() {
  std::lock_guard lock(D().mutex);
  return D().data.empty() ? DefaultDataDir() : D().data;
}

fs::path SavePaths::ContentDir() {
  std::lock_guard lock(D().mutex);
  return D().content.empty() ? fs::path("content") : D().content;
}

fs::path SavePaths::PersistentDataPath() { return DataDir() / "saves"; }
fs::path SavePaths::StreamingAssetsPath() { return ContentDir() / "StreamingAssets"; }
fs::path SavePaths::ResourcesPath() { return ContentDir() / "Resources"; }

}  // namespace lumen
