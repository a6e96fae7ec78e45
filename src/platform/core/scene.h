#pragma once
// A loaded scene: a name and the root objects it owns.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumen {

class GameObject;
class DiContainer;

class Scene {
 public:
  Scene(std::string name, int handle);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  /// First live object named `name` anywhere in the scene (hierarchy order), active or not.
  GameObject* Find(std::string_view name) const;
  /// Object at "/Root/Child/..." (leading slash optional).
  GameObject* FindByPath(std::string_view path) const;
  /// Bindings this scene's file declares, falling back to the project's.
  DiContainer* container() const { return container_.get(); }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Engine;
  friend class SceneFile;
  friend class Instantiator;
  std::string name_;
  int handle_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::unique_ptr<DiContainer> container_;
};

}  // namespace lumen
