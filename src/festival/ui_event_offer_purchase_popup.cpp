#include "festival/ui_event_offer_purchase_popup.h"

#include "services/scene_bindings.h"
#include "festival/event_ui_host.h"

#include "meta/ui/ui_common_popup.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/prefs/prefs.h"
#include "services/iap_manager.h"

namespace lumen {

LUMEN_COMPONENT(UIEventOfferPurchasePopup) {
  t.Base<Behaviour>();
  t.Field("buyButton", &UIEventOfferPurchasePopup::buyButton);
  t.Field("boughtBadge", &UIEventOfferPurchasePopup::boughtBadge);
  t.Method("Show", &UIEventOfferPurchasePopup::Show);
  t.Method("Hide", &UIEventOfferPurchasePopup::Hide);
  t.Method("BuyClicked", &UIEventOfferPurchasePopup::BuyClicked);
}

// Placed active so it wakes and publishes itself; hidden until asked for.
void UIEventOfferPurchasePopup::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}
void UIEventOfferPurchasePopup::Show() {
  buying_ = false;
  sawBought_ = Bought();
  ShowState();
  gameObject()->SetActive(true);
}
void UIEventOfferPurchasePopup::Hide() {
  buying_ = false;
  gameObject()->SetActive(false);
}
void UIEventOfferPurchasePopup::BuyClicked() {
  if (Bought()) return;
  buying_ = true;
  BuyOffer(*this);
}

void UIEventOfferPurchasePopup::Update() {
  // The store grants the offer by setting its flag; a failed or cancelled purchase leaves the
  // popup open for another try. An offer granted otherwise (a restore) turns the button into
  // the badge while the popup is up.
  const bool bought = Bought();
  // The offer's days count from the moment it is owned, on the event button too.
  if (bought && !sawBought_)
    if (EventUiHost* host = EventUiHost::instance) host->RefreshEventButton();
  sawBought_ = bought;
  if (buying_ && bought) Hide();
  else ShowState();
}

void UIEventOfferPurchasePopup::ShowState() {
  const bool bought = Bought();
  if (buyButton) buyButton->SetActive(!bought);
  if (boughtBadge) boughtBadge->SetActive(bought);
}

bool UIEventOfferPurchasePopup::Bought() { return Prefs::GetInt("event_offer", 0) == 1; }

void UIEventOfferPurchasePopup::BuyOffer(const Component& from) {
  if (Bought()) return;
  if (IAPManager* iap = Collaborator<IAPManager>(&from)) iap->PurchaseProduct(IAPManager::EVENT_OFFER, nullptr, ShowInCommonPopup);
}

}  // namespace lumen
