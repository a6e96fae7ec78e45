#pragma once
// Connects the festival's screens to the meta interface: the bottom bar, HUD, event button and
// gem counter of UIManager. Without the interface, gems are charged straight from the player's
// data.
#include "festival/event_ui_host.h"
#include "platform/core/object.h"

namespace lumen {

class GameData;
class UIManager;

class FestivalUiBridge : public EventUiHost {
 public:
  void Construct(UIManager* ui, GameData* gameData);
  void Awake() override;
  void ShowBottomBar() override;
  void HideBottomBar() override;
  void ShowHud() override;
  void ShowEventButton() override;
  void RefreshEventButton() override;
  void ShowHudGems() override;
  void UseGem(int gems) override;

 private:
  Ref<UIManager> ui;
  Ref<GameData> gameData;
};

}  // namespace lumen
