/*
 * Shows the coin total while the shop is enabled and leads back to the main menu. OnEnable
 * publishes the instance and starts a short wait, after which the view subscribes to the wallet's
 * signal; OnDisable removes that listener.
 */
#include "screens/view_shop.h"

#include "platform/core/reflection.h"
#include "platform/ui/text.h"
#include "screens/message_popup.h"
#include "screens/view_main_menu.h"
#include "persistence/coin_manager.h"

namespace lumen {

void ViewShop::Awake() { UIView::Awake(); }

void ViewShop::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ViewShop::OnEnable() {
  instance = this;
  if (coins_) StartCoroutine(ListenToWallet());
}

Routine ViewShop::ListenToWallet() {
  co_await WaitForSeconds(0.02f);
  CoinManager* coins = coins_.get();
  if (!coins) co_return;
  coinListener_ = coins->TotalCoinsChanged.AddListener(this, [this](int64_t v) { ChangeScore(v); });
  // The signal reports changes, so the current total is written once here; otherwise the label
  // would keep its old text until the next change.
  ChangeScore(coins->GetScore());
}

void ViewShop::OnDisable() {
  if (CoinManager* coins = coins_.get()) coins->TotalCoinsChanged.RemoveListener(coinListener_);
}

void ViewShop::ChangeScore(int64_t currentScore) {
  if (Text* s = score.get()) s->SetText(std::to_string(currentScore));
}

void ViewShop::BackButtonTapped() {
  HideAnimated(AnimationDirection::left);
  if (ViewMainMenu::instance) ViewMainMenu::instance->ShowAnimated(AnimationDirection::left);
}

LUMEN_COMPONENT(ViewShop) {
  t.Base<UIView>();
  t.Field("score", &ViewShop::score);
  t.Field("InAppProducts", &ViewShop::InAppProducts);
  t.Field("messagePopup", &ViewShop::messagePopup);
  t.Method("BackButtonTapped", &ViewShop::BackButtonTapped);
  t.Method("BuyCoins", &ViewShop::BuyCoins);
  t.Method("Bundle1Pressed", &ViewShop::Bundle1Pressed);
}

}  // namespace lumen
