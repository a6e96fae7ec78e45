/*
 * Answers name and path lookups over a scene's root objects, skipping objects that are no longer
 * alive.
 */
#include "platform/core/scene.h"

#include "platform/core/di_container.h"
#include "platform/core/game_object.h"

namespace lumen {

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

Scene::~Scene() { roots_.clear(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (const auto& r : roots_)
    if (r->alive()) out.push_back(r.get());
  return out;
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& root : roots_) {
    // Depth-first with an explicit stack: children are pushed last to first, so the first child is
    // popped next and hierarchy order holds. A dead object is skipped along with everything below
    // it.
    std::vector<GameObject*> stack{root.get()};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!o->alive()) continue;
      if (o->name == name) return o;
      const auto& kids = o->children();
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
  }
  return nullptr;
}

GameObject* Scene::FindByPath(std::string_view path) const {
  while (path.starts_with('/')) path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (!root->alive() || root->name != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    // Roots can share a name, so a failed search below one goes on to the next.
    if (GameObject* found = root->FindByPath(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace lumen
