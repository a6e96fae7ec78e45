#pragma once
// Collaborators that may be absent where a component runs (the main scene's managers when the
// meta scene runs alone, tests): looked up when needed instead of injected, which would refuse
// the scene without them.
#include "platform/core/component.h"
#include "platform/core/di_container.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

namespace lumen {

/// The T bound for `c`'s scene (its own bindings, then the main scene's), else the project's;
/// null when none is bound or it was destroyed.
template <class T>
T* SceneBound(const Component& c) {
  const GameObject* go = c.gameObject();
  const Scene* scene = go ? go->scene() : nullptr;
  if (const DiContainer* bindings = scene ? scene->container() : nullptr) return bindings->TryResolve<T>();
  const DiContainer* project = Scenes().container();
  return project ? project->TryResolve<T>() : nullptr;
}

}  // namespace lumen
