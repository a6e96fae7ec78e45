/*
 * Drives the top panel's festival button, day count and remove-ads purchase. Show schedules
 * SetEventButton, which combines the festival clock with flags saved in GameData and also switches
 * the gem group on the HUD. A tap on the event button opens one of two festival popups, depending
 * on the entrance area's state.
 */
#include "meta/ui/ui_main_panel.h"

#include <fmt/format.h>

#include "services/scene_bindings.h"
#include "meta/ui/ui_common_popup.h"
#include "meta/ui/ui_hud_panel.h"
#include "meta/ui/ui_manager.h"
#include "meta/world/festival_link.h"
#include "persistence/game_data.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/text.h"
#include "services/iap_manager.h"

namespace lumen {

LUMEN_COMPONENT(UIMainPanel) {
  t.Base<Behaviour>();
  t.Field("eventRemainingDays", &UIMainPanel::eventRemainingDays);
  t.Field("removeAds", &UIMainPanel::removeAds);
  t.Field("eventOption", &UIMainPanel::eventOption);
  t.Method("SetEventButton", &UIMainPanel::SetEventButton);
  t.Method("RemoveAdsClicked", &UIMainPanel::RemoveAdsClicked);
  t.Method("EventButtonClicked", &UIMainPanel::EventButtonClicked);
  t.Inject(&UIMainPanel::Construct);
}

void UIMainPanel::Construct(GameData* data, FestivalLink* link) {
  gameData = data;
  festival = link;
}

void UIMainPanel::Show() {
  gameObject()->SetActive(true);
  Invoke("SetEventButton", 0.2f);
}
void UIMainPanel::Hide() {
  // Drops a refresh still waiting from Show, so it doesn't run on a hidden panel.
  if (IsInvoking()) CancelInvoke();
  gameObject()->SetActive(false);
}
void UIMainPanel::SetEventButton() {
  GameData* data = gameData.get();
  if (!data) return;
  const auto clock = festival ? festival->ReadClock() : std::nullopt;
  if (clock) remainingDays = clock->daysToShow;
  // A readable clock decides. Without one, the saved start flag does: 0 hides the button, another
  // value shows it, and the label repeats the last known days, initially "0 days".
  if (eventOption) eventOption->SetActive(clock ? clock->running : data->DiwaliEventStart() != 0);
  if (eventRemainingDays) eventRemainingDays->SetText(fmt::format("{} days", remainingDays));
  UIManager* ui = UIManager::instance;
  // Stricter than the button: both saved flags must be exactly 1, whatever the clock says.
  if (ui && ui->hUDPanel && ui->hUDPanel->gems)
    ui->hUDPanel->gems->SetActive(data->DiwaliEventStart() == 1 && data->DiwaliEventLock() == 1);
}
void UIMainPanel::RemoveAdsClicked() {
  if (IAPManager* iap = Collaborator<IAPManager>(this)) iap->PurchaseProduct("com.zavortek.lumenhaus.removead", this, ShowInCommonPopup);
}
void UIMainPanel::EventButtonClicked() {
  GameData* data = gameData.get();
  if (!festival) return;
  // Missing game data counts as locked and leads to the lock popup.
  if (data && data->GetAreaState(AreaType::entrance) != AreaState::locked)
    festival->ShowTaskPopup();
  else
    festival->ShowLockPopup();
}

}  // namespace lumen
