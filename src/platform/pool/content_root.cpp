/*
 * Keeps the one content folder and turns relative names into paths under it; until Set is called
 * the folder is an empty path, so results stay relative.
 */
#include "platform/pool/content_root.h"

namespace lumen::ContentRoot {

namespace {
std::filesystem::path& Root() {
  static std::filesystem::path root;
  return root;
}
}  // namespace

void Set(std::filesystem::path root) { Root() = std::move(root); }
const std::filesystem::path& Get() { return Root(); }

std::optional<std::filesystem::path> Resolve(const std::string& relative, std::string& error) {
  const std::filesystem::path p(relative);
  if (relative.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
    error = "'" + relative + "' must be a path relative to the content folder";
    return std::nullopt;
  }
  // Any ".." part is refused, even in "a/../b", which would stay inside.
  for (const auto& part : p)
    if (part == "..") {
      error = "'" + relative + "' may not leave the content folder";
      return std::nullopt;
    }
  return Root() / p;
}

}  // namespace lumen::ContentRoot
