#pragma once
// A development scenes' marker that names a scene; loading it is left to other buttons.
#include <string>

#include "platform/core/component.h"

namespace lumen {

class TempSceneLoad : public Behaviour {
 public:
  std::string sceneName;
  void LoadScene() {}
};

}  // namespace lumen
