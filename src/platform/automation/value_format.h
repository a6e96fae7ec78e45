#pragma once
// How the driver prints values: numbers in decimal, booleans true/false, text as it is, a
// reference as its target's path, lists and records as JSON.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace lumen {

class GameObject;

/// A field value as printed; `typeName` is the reflected type ("float" prints as a float).
std::string FormatValue(const nlohmann::json& v, const std::string& typeName);
/// The preference's value as printed (the key must exist).
std::string FormatPref(const std::string& key);
/// `field` of the first component of `go` that has it, or the object's own name, tag, layer,
/// active, position and localPosition; none when nothing has that field.
std::optional<std::string> FieldValue(const GameObject& go, const std::string& field);
/// Indented outline of `root` (null: every loaded scene): name, [inactive], components.
std::string Tree(const GameObject* root);
/// KEY of the save file FILE under `savesDir` as JSON; none when the file or key is absent.
/// `why` is set (and none returned) for a FILE that names a path or a file that is not JSON.
std::optional<std::string> SaveValue(const std::filesystem::path& savesDir, const std::string& file,
                                     const std::string& key, std::string& why);

}  // namespace lumen
