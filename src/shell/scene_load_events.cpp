/*
 * Reacts to sceneLoaded between OnEnable and OnDisable, with listener_ holding the id needed to
 * unsubscribe. Each loading screen, ad manager or game manager that is absent simply drops its
 * part of the work.
 */
#include "shell/scene_load_events.h"

#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "screens/view_loading.h"
#include "services/ad_manager.h"
#include "shell/game_manager.h"

namespace lumen {

void SceneLoadEvents::OnEnable() {
  listener_ = Scenes().sceneLoaded.AddListener(this, [this](Scene* scene, LoadSceneMode) { OnSceneLoaded(scene); });
}

void SceneLoadEvents::OnDisable() {
  Scenes().sceneLoaded.RemoveListener(listener_);
  listener_ = 0;
  if (AdManager::instance) AdManager::instance->HideBanner();
}

void SceneLoadEvents::OnSceneLoaded(Scene* scene) {
  if (ViewLoading* loading = ViewLoading::instance) StartCoroutine(loading->LoadingCoroutine());
  // Matches "Level" anywhere in the name, so "Level_3" qualifies and "Meta" does not. The number
  // passed on comes from GameManager, not from the scene name.
  if (AdManager::instance && GameManager::instance && scene && scene->name().find("Level") != std::string::npos)
    AdManager::instance->ShowBanner(GameManager::instance->currentLevel);
}

LUMEN_COMPONENT(SceneLoadEvents) {
  t.Base<Behaviour>();
}

}  // namespace lumen
