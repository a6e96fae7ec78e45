#pragma once
// Scene objects: a name, tag, layer, activation flag, a Transform and components, owned by their
// parent (or by their scene when at the root).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace lumen {

class Scene;

class GameObject final : public Object {
 public:
  /// Creates a live, active object under `parent`, or at the root of the active scene.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  /// Creates a live, active root object of `scene` (overlays that must outlive the active scene
  /// live in the main scene).
  static GameObject* CreateInScene(std::string name, Scene* scene);
  ~GameObject() override;

  std::string GetName() const override { return name; }
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  bool activeSelf() const { return activeSelf_; }
  /// Active and so are all ancestors (and the object is part of a loaded scene).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activation notices run at once for the subtree whose hierarchy activity changes.
  void SetActive(bool on);
  bool CompareTag(std::string_view t) const { return tag == t; }

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  /// "/Root/Child/Name" from the root of its scene.
  std::string Path() const;

  /// Adds a component; it wakes at once when the object is active in the hierarchy.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  Component* AttachComponent(std::unique_ptr<Component> c);
  /// Replaces the Transform with a derived kind (widgets use a rectangle transform). Only before
  /// the object has been activated.
  template <class T>
  T* ReplaceTransform() {
    auto t = std::make_unique<T>();
    T* raw = t.get();
    SetTransform(std::move(t));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get()); p && p->alive()) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get()); p && p->alive()) out.push_back(p);
    return out;
  }
  /// This object and its descendants in hierarchy order (pre-order), active ones only unless
  /// `includeInactive`.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (const auto& child : children_)
      if (child->alive())
        if (T* c = child->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  /// Direct child by name (first match); null when absent.
  GameObject* FindChild(std::string_view name) const;
  /// Descendant by path "A/B/C"; null when absent.
  GameObject* FindByPath(std::string_view path) const;

  /// First live object with `name` in any loaded scene, active ones only.
  static GameObject* Find(std::string_view name);

 private:
  friend class Transform;
  friend class Engine;
  friend class Scene;
  friend class SceneFile;
  friend class Instantiator;
  explicit GameObject(std::string n);
  void SetTransform(std::unique_ptr<Transform> t);
  /// Moves this object under `newParent` (null: scene root of `scene`).
  void Reparent(GameObject* newParent, Scene* scene, int siblingIndex = -1);
  std::unique_ptr<GameObject> DetachFromOwner();
  void SetSceneRecursive(Scene* s);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!alive() || (!includeInactive && !activeInHierarchy_)) return;
    for (const auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get()); p && p->alive()) out.push_back(p);
    for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool inWorld_ = false;  // false while a scene file or template is being built
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

/// Marks an object (and its subtree) or a component destroyed at once: handles read null, its
/// routines, delayed calls and tweens end. OnDisable/OnDestroy and removal happen at the end of
/// the frame.
void Destroy(Object* object);
/// Destroys after `delay` seconds of game time.
void Destroy(Object* object, float delay);

/// Deep copy of `original` with its components' registered fields, under `parent` (or at the
/// root of the active scene). References inside the copied tree point into the copy.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* originalComponent, Transform* parent = nullptr) {
  GameObject* copy = Instantiate(originalComponent->gameObject(), parent);
  return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace lumen
