#pragma once
// How a game object reaches a collaborator that lives in another folder: the long-lived ones bind
// themselves in their scene (the main scene, whose bindings every later scene falls back to),
// and the others resolve them from the scene they are in.
#include <typeinfo>

#include "platform/core/component.h"
#include "platform/core/di_container.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

namespace lumen {

/// The T bound where `c` lives; null when nothing is bound (a piece tried out on its own) or
/// what was bound is gone.
template <class T>
T* Collaborator(const Component* c) {
  const GameObject* go = c ? c->gameObject() : nullptr;
  const Scene* scene = go ? go->scene() : nullptr;
  if (const DiContainer* bindings = scene ? scene->container() : nullptr) return bindings->TryResolve<T>();
  const DiContainer* project = Scenes().container();
  return project ? project->TryResolve<T>() : nullptr;
}

/// Binds `c` as T in its own scene (read as null once `c` is destroyed); nothing when the scene
/// keeps no bindings.
template <class T>
void BindInScene(Component* c) {
  Scene* scene = c && c->gameObject() ? c->gameObject()->scene() : nullptr;
  if (DiContainer* bindings = scene ? scene->container() : nullptr) bindings->BindComponent(typeid(T), c);
}

}  // namespace lumen
