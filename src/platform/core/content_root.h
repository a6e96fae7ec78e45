#pragma once
// Where platform components find the files their scene fields name (mask pictures, prefabs).
// Paths in fields are relative to this folder and may not leave it.
#include <filesystem>
#include <optional>
#include <string>

namespace lumen::ContentRoot {

/// DataPaths' content folder.
std::filesystem::path Get();
/// The file `relative` names inside the root; null (with `error` set) for an absolute path or
/// one that climbs out with "..".
std::optional<std::filesystem::path> Resolve(const std::string& relative, std::string& error);

}  // namespace lumen::ContentRoot
