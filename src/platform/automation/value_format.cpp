/*
 * Turns reflected fields, preferences, scene hierarchies and saved JSON into the text that the
 * driver prints and compares. Json and Number do the shared work of writing compact JSON with
 * short float digits. FormatValue handles one value and falls back to Json for arrays and objects,
 * and FieldValue feeds it from the components' type information. Tree builds its outline by
 * recursion through Outline, while SaveValue reads a file and looks up one key.
 */
#include "platform/automation/value_format.h"

#include <spdlog/fmt/fmt.h>

#include <variant>

#include "platform/core/atomic_file.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/save/json_read.h"

namespace lumen {

namespace {
// Numbers that are floats in the game print as the float they are (0.2, not 0.20000000298...).
std::string Number(double d) {
  // The comparison asks whether narrowing loses anything. A double read from JSON text as 0.1 does
  // change, so it takes the second branch and still prints 0.1.
  float f = static_cast<float>(d);
  return static_cast<double>(f) == d ? fmt::format("{}", f) : fmt::format("{}", d);
}
// Recurses instead of dumping the whole value at once, so that floats at any depth go through
// Number. Keys are dumped as JSON strings to keep their quotes and escapes.
std::string Json(const nlohmann::json& v) {
  if (v.is_number_float()) return Number(v.get<double>());
  if (v.is_array()) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + Json(v[i]);
    return s + "]";
  }
  if (v.is_object()) {
    std::string s = "{";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      s += (first ? "" : ",") + nlohmann::json(it.key()).dump() + ":" + Json(it.value());
      first = false;
    }
    return s + "}";
  }
  return v.dump();
}
}  // namespace

std::string FormatValue(const nlohmann::json& v, const std::string& typeName) {
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  // A string on its own comes out bare, while one inside an array or object reaches Json and keeps
  // its quotes.
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  if (v.is_number_float()) {
    // Fields hold floats: print the shortest text that reads back as the same float.
    if (typeName == "float") return fmt::format("{}", v.get<float>());
    return fmt::format("{}", v.get<double>());
  }
  if (v.is_null()) return "null";
  return Json(v);
}

std::string FormatPref(const std::string& key) {
  const auto& values = Instance<PrefsStore>::Require().Values();
  auto it = values.find(key);
  if (it == values.end()) return "<absent>";
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::string>) return x;
        else if constexpr (std::is_same_v<T, float>) return fmt::format("{}", x);
        else return std::to_string(x);
      },
      it->second);
}

std::optional<std::string> FieldValue(const GameObject& go, const std::string& field) {
  for (const auto& c : go.components()) {
    if (!c->alive() || !c->typeInfo()) continue;
    // Component fields are searched first, in component order, so a reflected field called `name`
    // or `position` hides the object's own value further down.
    if (const FieldInfo* f = c->typeInfo()->FindField(field)) return FormatValue(f->write(*c), f->typeName);
    if (field == "enabled" && c->IsBehaviour() && c.get() != go.transform()) {
      // "enabled" of the object's first behaviour.
      return static_cast<const Behaviour*>(c.get())->enabled() ? "true" : "false";
    }
  }
  auto vec = [](Vector3 p) { return Json(nlohmann::json{p.x, p.y, p.z}); };
  if (field == "name") return go.name;
  if (field == "tag") return go.tag;
  if (field == "layer") return std::to_string(go.layer);
  if (field == "active") return go.activeInHierarchy() ? "true" : "false";
  if (field == "activeSelf") return go.activeSelf() ? "true" : "false";
  if (field == "position") return vec(go.transform()->position());
  if (field == "localPosition") return vec(go.transform()->localPosition());
  return std::nullopt;
}

namespace {
// Gives lines such as `Menu [inactive] (Image, Button (disabled))`, indented two spaces per level.
// The inactive mark follows the object's own switch, so a child that is off only because of its
// parent carries none.
void Outline(const GameObject* go, int depth, std::string& out) {
  if (!go->alive()) return;
  if (!out.empty()) out += "\n";
  out += std::string(static_cast<size_t>(depth) * 2, ' ') + go->name;
  if (!go->activeSelf()) out += " [inactive]";
  std::string comps;
  for (const auto& c : go->components()) {
    if (!c->alive() || c.get() == go->transform() || !c->typeInfo()) continue;
    comps += (comps.empty() ? "" : ", ") + c->typeInfo()->name;
    if (c->IsBehaviour() && !static_cast<const Behaviour*>(c.get())->enabled()) comps += " (disabled)";
  }
  if (!comps.empty()) out += " (" + comps + ")";
  for (const auto& child : go->children()) Outline(child.get(), depth + 1, out);
}
}  // namespace

std::string Tree(const GameObject* root) {
  std::string out;
  if (root) {
    Outline(root, 0, out);
    return out;
  }
  for (const auto& scene : Scenes().loadedScenes()) {
    if (!out.empty()) out += "\n";
    out += "scene " + scene->name();
    for (GameObject* r : scene->GetRootGameObjects()) Outline(r, 1, out);
  }
  return out;
}

std::optional<std::string> SaveValue(const std::filesystem::path& savesDir, const std::string& file,
                                     const std::string& key, std::string& why) {
  // Only a plain file name passes, so the joined path names an entry directly in savesDir.
  if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos || file == "." ||
      file == "..") {
    why = "\"" + file + "\" is not a save file name";
    return std::nullopt;
  }
  std::filesystem::path p = savesDir / file;
  std::error_code ec;
  // The exact name wins; `slot1` becomes `slot1.json` only when `slot1` does not exist and the
  // other does.
  if (!std::filesystem::exists(p, ec) && std::filesystem::exists(savesDir / (file + ".json"), ec))
    p = savesDir / (file + ".json");
  auto text = ReadFile(p);
  if (!text) return std::nullopt;
  auto j = ParseJson(*text);
  if (j.is_discarded() || !j.is_object()) {
    why = p.string() + " is not a JSON record";
    return std::nullopt;
  }
  // Save files keep their keys under "values" beside the format version.
  const nlohmann::json& values = j.contains("values") && j["values"].is_object() ? j["values"] : j;
  // Must come before the lookup, since the const index operator of the JSON library requires the
  // key to exist. `why` stays empty here, which the caller reads as absent.
  if (!values.contains(key)) return std::nullopt;
  return Json(values[key]);
}

}  // namespace lumen
