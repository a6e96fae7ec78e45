#include "festival/festival_ui_bridge.h"

#include "festival/ui_earn_diyas_popup.h"
#include "festival/ui_event_decor_option_panel.h"
#include "festival/ui_event_lock_popup.h"
#include "festival/ui_event_offer_purchase_popup.h"
#include "festival/ui_event_task_popup.h"
#include "festival/ui_event_tutorial_panel.h"
#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_panels.h"
#include "persistence/game_data.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "persistence/player_counter.h"

namespace lumen {

LUMEN_COMPONENT(FestivalUiBridge) { t.Base<EventUiHost>(); }
LUMEN_COMPONENT(EventUiHost) { t.Base<Behaviour>(); }

void FestivalUiBridge::Awake() { instance = this; }

void FestivalUiBridge::Start() {
  UIManager* ui = UIManager::instance;
  if (!ui) return;
  ui->eventTaskPopup = UIEventTaskPopup::instance.get();
  ui->eventLockPopup = UIEventLockPopup::instance.get();
  ui->eventOfferPurchasePopup = UIEventOfferPurchasePopup::instance.get();
  ui->eventDecorOptionPanel = UIEventDecorOptionPanel::instance.get();
  ui->eventTutorialPanel = UIEventTutorialPanel::instance.get();
  ui->earnDiyasPopup = UIEarnDiyasPopup::instance.get();
}

void FestivalUiBridge::ShowBottomBar() {
  if (UIManager* ui = UIManager::instance; ui && ui->bottomPanel) ui->bottomPanel->Show();
}

void FestivalUiBridge::HideBottomBar() {
  if (UIManager* ui = UIManager::instance; ui && ui->bottomPanel) ui->bottomPanel->Hide();
}

void FestivalUiBridge::ShowHud() {
  if (UIManager* ui = UIManager::instance; ui && ui->hUDPanel) ui->hUDPanel->Show();
}

void FestivalUiBridge::ShowEventButton() {
  if (UIManager* ui = UIManager::instance; ui && ui->mainPanel && ui->mainPanel->eventOption)
    ui->mainPanel->eventOption->SetActive(true);
}

void FestivalUiBridge::RefreshEventButton() {
  if (UIManager* ui = UIManager::instance; ui && ui->mainPanel) ui->mainPanel->SetEventButton();
}

void FestivalUiBridge::ShowHudGems() {
  if (UIManager* ui = UIManager::instance; ui && ui->hUDPanel && ui->hUDPanel->gems) ui->hUDPanel->gems->SetActive(true);
}

void FestivalUiBridge::UseGem(int gems) {
  if (UIManager* ui = UIManager::instance) {
    ui->UseGem(gems);
  } else if (GameData* data = GameData::instance) {
    data->SetGems(SpendFromCounter(data->Gems(), gems));
  }
}

}  // namespace lumen
