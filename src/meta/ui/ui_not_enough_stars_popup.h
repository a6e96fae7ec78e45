#pragma once
// Shown when a sub-task costs more stars than the player has: sends them to the next level.
#include "platform/core/component.h"

namespace lumen {

class UINotEnoughStarsPopup : public Behaviour {
 public:
  void Show();
  void Hide();
  void PlayNowOnClick();
};

}  // namespace lumen
