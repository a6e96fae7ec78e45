#pragma once
// Finishes the loading screen whenever a scene has loaded, and shows the banner in levels.
// Disabling it hides the banner.
#include "platform/core/component.h"
#include "platform/core/signal.h"

namespace lumen {

class Scene;

class SceneLoadEvents : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSceneLoaded(Scene* scene);
  ListenerId listener_ = 0;
};

}  // namespace lumen
