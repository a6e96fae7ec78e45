#pragma once
// Level-select test buttons for development scenes. TempSceneLoa loads the level named by the
// label of its first child; TempSceneLoad only carries a scene name.
#include <string>

#include "platform/core/component.h"

namespace lumen {

class TempSceneLoa : public Behaviour {
 public:
  std::string sceneName;
  void LoadScene();
};

class TempSceneLoad : public Behaviour {
 public:
  std::string sceneName;
  void LoadScene() {}
};

}  // namespace lumen
