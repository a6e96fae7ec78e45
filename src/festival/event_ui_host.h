#pragma once
// What the festival's screens ask of the meta interface (its bottom bar, HUD, event button and
// gem counter). The interface root implements this and publishes itself in `instance` when it wakes;
// while there is none the screens skip these calls, and gems are charged straight from the
// player's data.
#include "platform/core/component.h"
#include "platform/core/instance.h"

namespace lumen {

class EventUiHost : public Behaviour {
 public:
  static inline Instance<EventUiHost> instance;

  virtual void ShowBottomBar() = 0;
  virtual void HideBottomBar() = 0;
  virtual void ShowHud() = 0;
  /// The main panel's event button group.
  virtual void ShowEventButton() = 0;
  /// Reads the event button's days again (the offer adds days).
  virtual void RefreshEventButton() = 0;
  /// The HUD's gem counter group.
  virtual void ShowHudGems() = 0;
  /// Takes `gems` from the player's gems and refreshes the HUD's gem label.
  virtual void UseGem(int gems) = 0;
};

}  // namespace lumen
