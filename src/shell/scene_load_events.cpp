/*
 * Reacts to each scene load while enabled by running the loading screen's closing routine on this
 * object, then asking for a banner if the scene is a level. The loading screen, ads and flow are
 * each checked for null, so a missing one skips only the steps that need it.
 */
#include "shell/scene_load_events.h"

#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "screens/view_loading.h"
#include "services/ad_manager.h"
#include "shell/game_manager.h"

namespace lumen {

void SceneLoadEvents::Construct(ViewLoading* loading, AdManager* ads, GameManager* flow) {
  loading_ = loading;
  ads_ = ads;
  flow_ = flow;
}

void SceneLoadEvents::OnEnable() {
  listener_ = Scenes().sceneLoaded.AddListener(this, [this](Scene* scene, LoadSceneMode) { OnSceneLoaded(scene); });
}

void SceneLoadEvents::OnDisable() {
  Scenes().sceneLoaded.RemoveListener(listener_);
  listener_ = 0;
  if (AdManager* ads = ads_.get()) ads->HideBanner();
}

void SceneLoadEvents::OnSceneLoaded(Scene* scene) {
  if (ViewLoading* loading = loading_.get()) StartCoroutine(loading->LoadingCoroutine());
  AdManager* ads = ads_.get();
  GameManager* flow = flow_.get();
  // Matches the word anywhere in the name, so "Level_12" qualifies and "Meta" does not. The number
  // comes from the flow, which must therefore set currentLevel before the load finishes.
  if (ads && flow && scene && scene->name().find("Level") != std::string::npos) ads->ShowBanner(flow->currentLevel);
}

LUMEN_COMPONENT(SceneLoadEvents) {
  t.Base<Behaviour>();
  t.Inject(&SceneLoadEvents::Construct);
}

}  // namespace lumen
