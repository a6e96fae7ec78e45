#include "festival/ui_event_offer_purchase_popup.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/prefs/prefs.h"
#include "services/iap_manager.h"

namespace lumen {

LUMEN_COMPONENT(UIEventOfferPurchasePopup) {
  t.Base<Behaviour>();
  t.Method("Show", &UIEventOfferPurchasePopup::Show);
  t.Method("Hide", &UIEventOfferPurchasePopup::Hide);
  t.Method("BuyClicked", &UIEventOfferPurchasePopup::BuyClicked);
}

// Placed active so it wakes and publishes itself; hidden until asked for.
void UIEventOfferPurchasePopup::Awake() {
  Ins = this;
  gameObject()->SetActive(false);
}
void UIEventOfferPurchasePopup::Show() {
  buying_ = false;
  gameObject()->SetActive(true);
}
void UIEventOfferPurchasePopup::Hide() {
  buying_ = false;
  gameObject()->SetActive(false);
}
void UIEventOfferPurchasePopup::BuyClicked() {
  buying_ = true;
  BuyOffer();
}

void UIEventOfferPurchasePopup::Update() {
  // The store grants the offer by setting its flag; a failed or cancelled purchase leaves the
  // popup open for another try.
  if (buying_ && Prefs::GetInt("event_offer", 0) == 1) Hide();
}

void UIEventOfferPurchasePopup::BuyOffer() {
  if (IAPManager* iap = IAPManager::Ins) iap->PurchaseProduct(IAPManager::EVENT_OFFER);
}

}  // namespace lumen
