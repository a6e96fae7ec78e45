#pragma once
// Scene and template files: JSON documents of objects with their transforms, components, field
// values and children. A bad file fails as a whole with one message naming the file, the object
// path and the field; nothing of it is left behind.
//
//   {"format": 1,
//    "bindings": [{"type": "AssignedTaskData", "object": "/Records"}],
//    "objects": [{"name": "Menu", "active": true, "tag": "Untagged", "layer": 5,
//                 "transform": {"position": [0, 1], "rotation": 90, "scale": [1, 1]},
//                 "components": [{"type": "ViewMainMenu", "enabled": true, "playButton": "/Menu/Play"}],
//                 "children": [...]}]}
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumen {

class GameObject;
class Scene;
class DiContainer;

struct SceneFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SceneFile {
 public:
  /// Parses a file; throws SceneFileError "FILE: malformed JSON: ..." or "FILE: cannot be read".
  static nlohmann::json Read(const std::filesystem::path& file, const std::string& displayName);
  static nlohmann::json Parse(const std::string& text, const std::string& displayName);

  /// Builds every object of `doc` into `scene` without waking anything: the roots are held by the
  /// scene but not yet part of the world. Creates the scene's container from its bindings over
  /// `parent` and injects every component. Throws SceneFileError; then nothing was added.
  static void Build(const nlohmann::json& doc, const std::string& displayName, Scene& scene, const DiContainer* parent);

  /// Builds the single root object of a template file, outside any scene.
  static std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& doc, const std::string& displayName);

  /// Puts built roots into the world and wakes them (Awake, OnEnable).
  static void Activate(Scene& scene);

 private:
  struct Builder;
  static void BuildRoots(Builder& b, const nlohmann::json& doc, Scene* scene,
                         std::vector<std::unique_ptr<GameObject>>& roots);
};

}  // namespace lumen
