#pragma once
// The festival offer: seven more days and triple level gems, bought from the store.
#include "platform/core/component.h"
#include "platform/core/instance.h"

namespace lumen {

class GameObject;

class UIEventOfferPurchasePopup : public Behaviour {
 public:
  static inline Instance<UIEventOfferPurchasePopup> instance;

  /// Offered until the offer is owned; then the bought badge stands in its place.
  Ref<GameObject> buyButton;
  Ref<GameObject> boughtBadge;

  void Awake() override;
  /// Closes once a purchase asked for here has gone through, so its Buy button is not offered
  /// again under the store's "Success" message.
  void Update() override;
  void Show();
  void Hide();
  void BuyClicked();
  /// Asks the store for the festival offer (skipped without a purchase manager where `from`
  /// runs, or when the player already owns it).
  static void BuyOffer(const Component& from);
  static bool Bought();

 private:
  void ShowState();
  bool buying_ = false;
  bool sawBought_ = false;  // owned at the last frame
};

}  // namespace lumen
