/*
 * Builds paths under the content folder from relative ones, judging them by their text alone;
 * whether the file exists is not checked.
 */
#include "platform/core/content_root.h"

#include "platform/core/data_paths.h"

namespace lumen::ContentRoot {

std::filesystem::path Get() { return DataPaths::Get().content; }

std::optional<std::filesystem::path> Resolve(const std::string& relative, std::string& error) {
  const std::filesystem::path p(relative);
  // On Windows "C:x" and "/x" are not absolute, yet appending them would replace the root.
  if (relative.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
    error = "'" + relative + "' must be a path relative to the content folder";
    return std::nullopt;
  }
  // Whole parts are compared: "a..b" passes, "a/../b" does not.
  for (const auto& part : p)
    if (part == "..") {
      error = "'" + relative + "' may not leave the content folder";
      return std::nullopt;
    }
  return Get() / p;
}

}  // namespace lumen::ContentRoot
