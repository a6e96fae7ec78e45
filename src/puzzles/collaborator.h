#pragma once
// How a level piece reaches what lives above it (the level flow, the sound, the screens): the
// binding of that type in its scene, or in the main scene's bindings every scene falls back to.
#include "platform/core/component.h"
#include "platform/core/di_container.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace lumen {

/// The T bound where `c` lives; null when nothing is bound (a piece tried out on its own) or
/// what was bound is gone.
template <class T>
T* Collaborator(const Component* c) {
  const GameObject* go = c ? c->gameObject() : nullptr;
  const Scene* scene = go ? go->scene() : nullptr;
  const DiContainer* bindings = scene ? scene->container() : nullptr;
  return bindings ? bindings->TryResolve<T>() : nullptr;
}

}  // namespace lumen
