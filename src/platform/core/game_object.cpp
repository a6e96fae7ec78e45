/*
 * Keeps the object tree consistent: an object is owned by its parent's children_ or, at the top,
 * by its scene's roots_, while parent_ and scene_ point back without owning. Creating and moving
 * set these links first and only then tell the Engine, so activation notices find the object in
 * its place. Destroyed objects can stay in the lists for a while, so the lookups by name test
 * alive() and pass over them.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

namespace lumen {

GameObject::GameObject(std::string n) : name(std::move(n)) { SetTransform(std::make_unique<Transform>()); }

// Components are popped from the back, so the Transform in slot 0 goes last and transform_ stays
// valid while the others are destroyed.
GameObject::~GameObject() {
  // Children and components go first, while this object is still whole.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
  GameObject* raw = go.get();
  Scene* scene = parent ? parent->gameObject()->scene() : Scenes().EnsureScene();
  // Under a parent that is still being built the new object is not in the world either.
  raw->inWorld_ = parent ? parent->gameObject()->inWorld_ : true;
  raw->scene_ = scene;
  if (parent) {
    raw->parent_ = parent->gameObject();
    parent->gameObject()->children_.push_back(std::move(go));
  } else {
    scene->roots_.push_back(std::move(go));
  }
  Instance<Engine>::Require().OnActivated(raw);
  return raw;
}

GameObject* GameObject::CreateInScene(std::string name, Scene* scene) {
  if (!scene) return Create(std::move(name));
  std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
  GameObject* raw = go.get();
  raw->inWorld_ = true;
  raw->scene_ = scene;
  scene->roots_.push_back(std::move(go));
  Instance<Engine>::Require().OnActivated(raw);
  return raw;
}

// Slot 0 of components_ belongs to the Transform. Replacing it destroys the old one, so pointers
// to that one dangle and its position, rotation and scale are not carried over.
void GameObject::SetTransform(std::unique_ptr<Transform> t) {
  t->gameObject_ = this;
  const Transform& self = *t;
  t->typeInfo_ = TypeRegistry::Find(std::type_index(typeid(self)));
  transform_ = t.get();
  if (components_.empty())
    components_.push_back(std::move(t));
  else
    components_[0] = std::move(t);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  // A type set beforehand is kept; otherwise typeid on a reference gives the dynamic type, not
  // plain Component.
  if (!c->typeInfo_) {
    const Component& self = *c;
    c->typeInfo_ = TypeRegistry::Find(std::type_index(typeid(self)));
  }
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (activeInHierarchy_) {
    Engine& e = Instance<Engine>::Require();
    e.Wake(raw);
    // Waking may destroy the component or deactivate the object, so both are tested again before
    // the enable notice. A component that is not a Behaviour has no enabled flag and counts as
    // enabled.
    if (raw->alive() && activeInHierarchy_ && (!raw->IsBehaviour() || static_cast<Behaviour*>(raw)->enabled()))
      e.ComponentEnabled(raw);
  }
  return raw;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  // A destroyed object still records the flag but sends no notices.
  if (!alive()) return;
  Engine& e = Instance<Engine>::Require();
  if (on)
    e.OnActivated(this);
  else
    e.OnDeactivated(this);
}

std::string GameObject::Path() const {
  std::string p;
  for (const GameObject* o = this; o; o = o->parent_) p = "/" + o->name + p;
  return p;
}

GameObject* GameObject::FindChild(std::string_view n) const {
  for (const auto& c : children_)
    if (c->alive() && c->name == n) return c.get();
  return nullptr;
}

// Empty parts are skipped, so "/A//B" finds the same object as "A/B", and an empty path returns
// this object. A missing part makes `at` null, which ends the loop.
GameObject* GameObject::FindByPath(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) at = at->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

GameObject* GameObject::Find(std::string_view n) {
  for (const auto& scene : Scenes().loadedScenes()) {
    for (const auto& root : scene->roots()) {
      std::vector<const GameObject*> stack{root.get()};
      while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (!o->alive() || !o->activeInHierarchy_) continue;
        if (o->name == n) return const_cast<GameObject*>(o);
        // Children are pushed last to first so that the first child is popped next, which gives
        // pre-order. An inactive object is dropped above together with its whole subtree.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
      }
    }
  }
  return nullptr;
}

// Hands ownership to the caller: dropping the result destroys the object. scene_ is left as it
// was.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  return self;
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->SetSceneRecursive(s);
}

void GameObject::Reparent(GameObject* newParent, Scene* scene, int siblingIndex) {
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      Log::Error("cannot make {} a child of its own descendant {}", Path(), newParent->Path());
      return;
    }
  std::unique_ptr<GameObject> self = DetachFromOwner();
  if (!self) return;
  auto& list = newParent ? newParent->children_ : scene->roots_;
  // The index counts siblings after the detach: moving A to 2 in [A, B, C] inserts at the end of
  // [B, C]. A negative or too large index appends.
  size_t at = siblingIndex < 0 ? list.size() : std::min(list.size(), static_cast<size_t>(siblingIndex));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
  parent_ = newParent;
  SetSceneRecursive(newParent ? newParent->scene_ : scene);
  for (auto& c : components_) c->OnTransformParentChanged();
  // Worked out after the callbacks, which may change activity. A move between two active parents
  // sends no activation notice.
  bool shouldBeActive = inWorld_ && activeSelf_ && alive() && (!parent_ || parent_->activeInHierarchy_);
  if (shouldBeActive && !activeInHierarchy_)
    Instance<Engine>::Require().OnActivated(this);
  else if (!shouldBeActive && activeInHierarchy_)
    Instance<Engine>::Require().OnDeactivated(this);
}

void Destroy(Object* object) {
  // Without an engine there is no queue, and the call does nothing.
  if (Engine* e = Instance<Engine>::TryGet()) e->QueueDestroy(object);
}

void Destroy(Object* object, float delay) {
  if (Engine* e = Instance<Engine>::TryGet()) e->DestroyAfter(object, delay);
}

}  // namespace lumen
