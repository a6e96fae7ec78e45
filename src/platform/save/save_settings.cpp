#include "platform/save/save_settings.h"

#include "platform/save/save_paths.h"

namespace lumen {
namespace fs = std::filesystem;

fs::path SaveSettings::Resolve() const {
  if (path.empty()) return {};
  fs::path p(path);
  if (location == SaveLocation::Resources) {
    // Packaged data is addressed by name only: a name can never reach outside the package.
    fs::path rel = p.lexically_normal();
    if (rel.is_absolute() || rel.has_root_name() || rel.empty() || *rel.begin() == "..") return {};
    return SavePaths::ResourcesPath() / rel;
  }
  // A name is never allowed to climb out of its folder: "../../x.json" would write anywhere.
  for (const auto& part : p)
    if (part == "..") return {};
  if (p.is_absolute()) return p;
  return (directory.empty() ? SavePaths::PersistentDataPath() : directory) / p;
}

}  // namespace lumen
