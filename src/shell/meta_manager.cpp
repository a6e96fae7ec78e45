/*
 * Logs scene loads through a sceneLoaded listener that OnEnable adds and OnDisable removes, using
 * the id kept in listener_. A null scene is logged with an empty name.
 */
#include "shell/meta_manager.h"

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

namespace lumen {

void MetaManager::OnEnable() {
  listener_ = Scenes().sceneLoaded.AddListener(this, [](Scene* scene, LoadSceneMode) {
    Log::Error("OnSceneLoaded :: {}", scene ? scene->name() : std::string());
  });
}

void MetaManager::OnDisable() {
  Scenes().sceneLoaded.RemoveListener(listener_);
  listener_ = 0;
}

LUMEN_COMPONENT(MetaManager) {
  t.Base<Behaviour>();
}

}  // namespace lumen
