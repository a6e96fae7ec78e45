/*
 * Passes the festival screens' requests on to the panels of the interface manager. Each link on
 * the way to a panel is checked first, so a missing one turns the request into a no-op. Spending
 * gems is the exception, with a fallback to the player's data.
 */
#include "festival/festival_ui_bridge.h"

#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_bottom_panel.h"
#include "meta/ui/ui_hud_panel.h"
#include "meta/ui/ui_main_panel.h"
#include "persistence/game_data.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "persistence/player_counter.h"

namespace lumen {

LUMEN_COMPONENT(FestivalUiBridge) {
  t.Base<EventUiHost>();
  t.Inject(&FestivalUiBridge::Construct);
}

// This is the static member inherited from EventUiHost, so the screens find the bridge through the
// base type.
void FestivalUiBridge::Awake() { instance = this; }

void FestivalUiBridge::Construct(UIManager* manager, GameData* data) {
  ui = manager;
  gameData = data;
}

void FestivalUiBridge::ShowBottomBar() {
  if (ui && ui->bottomPanel) ui->bottomPanel->Show();
}

void FestivalUiBridge::HideBottomBar() {
  if (ui && ui->bottomPanel) ui->bottomPanel->Hide();
}

void FestivalUiBridge::ShowHud() {
  if (ui && ui->hUDPanel) ui->hUDPanel->Show();
}

void FestivalUiBridge::ShowEventButton() {
  if (ui && ui->mainPanel && ui->mainPanel->eventOption)
    ui->mainPanel->eventOption->SetActive(true);
}

void FestivalUiBridge::RefreshEventButton() {
  if (ui && ui->mainPanel) ui->mainPanel->SetEventButton();
}

void FestivalUiBridge::ShowHudGems() {
  if (ui && ui->hUDPanel && ui->hUDPanel->gems) ui->hUDPanel->gems->SetActive(true);
}

void FestivalUiBridge::UseGem(int gems) {
  // Only one branch may run, or the price would be taken twice. With neither the interface nor
  // game data nothing is charged.
  if (ui) {
    ui->UseGem(gems);
  } else if (GameData* data = gameData.get()) {
    data->SetGems(SpendFromCounter(data->Gems(), gems));
  }
}

}  // namespace lumen
