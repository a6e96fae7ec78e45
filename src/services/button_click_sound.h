#pragma once
// Makes the button on its object click through the sound manager.
#include "platform/core/component.h"

namespace lumen {

class ButtonClickSound : public Behaviour {
 public:
  void Awake() override;
  void PlayButtonSound();
};

}  // namespace lumen
