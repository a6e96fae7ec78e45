#pragma once
// Connects the festival's screens to the meta interface: the bottom bar, HUD, event button and
// gem counter of UIManager; and hands the interface the festival's screens.
#include "festival/event_ui_host.h"

namespace lumen {

class FestivalUiBridge : public EventUiHost {
 public:
  void Awake() override;
  void Start() override;
  void ShowBottomBar() override;
  void HideBottomBar() override;
  void ShowHud() override;
  void ShowEventButton() override;
  void RefreshEventButton() override;
  void ShowHudGems() override;
  void UseGem(int gems) override;
};

}  // namespace lumen
