#pragma once
// The scene on screen, for the screens that act on the parts of the level being played (its
// candy machine, its scroller): the active scene.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

namespace lumen {

/// Every T (active or not) in the active scene, in hierarchy order.
template <class T>
std::vector<T*> FindAllInActiveScene() {
  std::vector<T*> all;
  Scene* active = Scenes().GetActiveScene();
  if (!active) return all;
  for (GameObject* root : active->GetRootGameObjects())
    for (T* c : root->GetComponentsInChildren<T>(true)) all.push_back(c);
  return all;
}

/// The scrollers of the level on screen leave their map view (the level is left, restarted or won).
void LeaveMapView();

/// The last T in the active scene (the one placed latest); null when there is none.
template <class T>
T* FindInActiveScene() {
  auto all = FindAllInActiveScene<T>();
  return all.empty() ? nullptr : all.back();
}

}  // namespace lumen
