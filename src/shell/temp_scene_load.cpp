/*
 * Makes TempSceneLoad known to reflection as a Behaviour, with its sceneName and its empty
 * LoadScene.
 */
#include "shell/temp_scene_load.h"

#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(TempSceneLoad) {
  t.Base<Behaviour>();
  t.Field("sceneName", &TempSceneLoad::sceneName);
  t.Method("LoadScene", &TempSceneLoad::LoadScene);
}

}  // namespace lumen
