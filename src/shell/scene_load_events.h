#pragma once
// Finishes the loading screen whenever a scene has loaded, and shows the banner in levels.
// Disabling it hides the banner.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"

namespace lumen {

class AdManager;
class GameManager;
class Scene;
class ViewLoading;

class SceneLoadEvents : public Behaviour {
 public:
  void Construct(ViewLoading* loading, AdManager* ads, GameManager* flow);
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSceneLoaded(Scene* scene);
  Ref<ViewLoading> loading_;
  Ref<AdManager> ads_;
  Ref<GameManager> flow_;
  ListenerId listener_ = 0;
};

}  // namespace lumen
