#pragma once
// Copies of damaged files kept for a person to look at, one per distinct content.
#include <filesystem>

namespace lumen {

/// Keeps a copy of `path` beside it as "<name>.corrupt-..." (see CopyAside), unless an aside
/// copy of the same name with the very same bytes is already there: a file that stays damaged
/// is then not copied again at every start. Returns the copy's path, empty on failure (logged).
std::filesystem::path KeepAsideCopy(const std::filesystem::path& path);

/// The existing aside copy ("<name>.corrupt-*") of `path` whose bytes equal the file's, or empty.
std::filesystem::path FindAsideCopy(const std::filesystem::path& path);

}  // namespace lumen
