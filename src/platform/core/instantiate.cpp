/*
 * Copies an object tree in separate passes, so that no component wakes in a half-built copy.
 * CloneTree creates the objects and components and records each original with its copy in `remap`
 * and `pairs`. Run then copies the registered fields, injects dependencies, links the tree into
 * its parent or scene and activates it last.
 */
#include <functional>

#include "platform/core/di_container.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

namespace lumen {

// Friend of GameObject, Component and Behaviour: builds copies without waking them.
class Instantiator {
 public:
  static GameObject* Run(const GameObject* original, Transform* parent, const Vector3* position) {
    if (!original || !ObjectRegistry::Lookup(original->id())) {
      Log::Error("Instantiate: the object to copy is null or destroyed");
      return nullptr;
    }
    Remap remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::unique_ptr<GameObject> copy = CloneTree(*original, remap, pairs);
    if (!copy) return nullptr;
    // Fields wait until the whole tree exists: a reference to a later sibling can then be mapped
    // to its copy, while one to an object outside the tree keeps its target. Walking the bases
    // also copies inherited fields.
    for (auto& [from, to] : pairs)
      if (const TypeInfo* t = from->typeInfo())
        for (const TypeInfo* level = t; level; level = level->base())
          for (const auto& f : level->fields) f.copy(*to, *from, remap);

    Scene* scene = parent ? parent->gameObject()->scene() : Scenes().EnsureScene();
    GameObject* raw = copy.get();
    // Injection before anything wakes; a missing binding leaves nothing behind.
    if (DiContainer* container = scene ? scene->container() : nullptr) {
      try {
        InjectTree(*raw, *container);
      } catch (const DiError& e) {
        Log::Error("Instantiate {}: {}", original->name, e.what());
        // Nothing is linked yet, so returning here destroys the whole copy through its unique_ptr.
        return nullptr;
      }
    }
    // A std::function, because the lambda has to call itself for the children.
    std::function<void(GameObject&)> place = [&](GameObject& go) {
      go.scene_ = scene;
      go.inWorld_ = parent ? parent->gameObject()->inWorld_ : true;
      for (auto& k : go.children_) place(*k);
    };
    place(*raw);
    raw->parent_ = parent ? parent->gameObject() : nullptr;
    if (parent)
      parent->gameObject()->children_.push_back(std::move(copy));
    else
      scene->roots_.push_back(std::move(copy));
    // Set after the parent link and before activation, so components wake with the object already
    // at its final position.
    if (position) raw->transform()->SetPosition(*position);
    Instance<Engine>::Require().OnActivated(raw);
    return raw;
  }

 private:
  static std::unique_ptr<GameObject> CloneTree(const GameObject& src, Remap& remap,
                                               std::vector<std::pair<const Component*, Component*>>& pairs) {
    std::unique_ptr<GameObject> go(new GameObject(src.name));
    go->tag = src.tag;
    go->layer = src.layer;
    go->activeSelf_ = src.activeSelf_;
    remap.map[&src] = go.get();
    const Transform* st = src.transform();
    // Only a derived Transform needs replacing, since the constructor made a plain one. This must
    // come before `dt` is read and entered in `remap`, because SetTransform destroys the earlier
    // Transform.
    if (st->typeInfo() && st->typeInfo()->create && typeid(*st) != typeid(Transform)) {
      std::unique_ptr<Component> made = st->typeInfo()->create();
      go->SetTransform(std::unique_ptr<Transform>(static_cast<Transform*>(made.release())));
    }
    Transform* dt = go->transform();
    dt->SetLocalPosition(st->localPosition());
    dt->SetLocalEulerAngles(st->localEulerAngles());
    dt->SetLocalScale(st->localScale());
    remap.map[st] = dt;
    pairs.emplace_back(st, dt);
    // Starts at 1 because slot 0, the Transform, is handled above.
    for (size_t i = 1; i < src.components_.size(); ++i) {
      const Component* c = src.components_[i].get();
      if (!ObjectRegistry::Lookup(c->id())) continue;
      const TypeInfo* t = c->typeInfo();
      // The component left out gets no entry in `remap`, so copied references to it still point at
      // the original.
      if (!t || !t->create) {
        Log::Error("Instantiate {}: component {} is not registered and is left out of the copy", src.name,
                   DemangledName(typeid(*c)));
        continue;
      }
      // Owner, type and enabled flag are written directly instead of through AttachComponent,
      // which could wake the component.
      std::unique_ptr<Component> made = t->create();
      made->gameObject_ = go.get();
      made->typeInfo_ = t;
      if (c->IsBehaviour()) static_cast<Behaviour*>(made.get())->enabled_ = static_cast<const Behaviour*>(c)->enabled_;
      remap.map[c] = made.get();
      pairs.emplace_back(c, made.get());
      go->components_.push_back(std::move(made));
    }
    for (const auto& k : src.children_) {
      if (!ObjectRegistry::Lookup(k->id())) continue;
      auto kid = CloneTree(*k, remap, pairs);
      kid->parent_ = go.get();
      go->children_.push_back(std::move(kid));
    }
    return go;
  }

  // Runs one inject function per component, that of the most derived type that has one; those of
  // its bases are not called from here.
  static void InjectTree(GameObject& go, DiContainer& container) {
    for (auto& c : go.components_) {
      const TypeInfo* t = c->typeInfo();
      while (t && !t->inject) t = t->base();
      if (t) t->inject(*c, container);
    }
    for (auto& k : go.children_) InjectTree(*k, container);
  }
};

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  return Instantiator::Run(original, parent, nullptr);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Transform* parent) {
  return Instantiator::Run(original, parent, &position);
}

}  // namespace lumen
