#pragma once
// The shop: the coin total and a back button; its product buttons do nothing.
#include <cstdint>
#include <string>

#include "platform/core/signal.h"
#include "platform/core/instance.h"
#include "screens/shop_in_app.h"
#include "screens/ui_view.h"

namespace lumen {

class MessagePopup;
class Text;

class ViewShop : public UIView {
 public:
  static inline Instance<ViewShop> instance;

  Ref<Text> score;
  ShopInApp InAppProducts;
  Ref<MessagePopup> messagePopup;

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void ChangeScore(int64_t currentScore);
  void BackButtonTapped();
  void BuyCoins(int) {}
  void Bundle1Pressed(int) {}

 private:
  Routine ListenToWallet();
  ListenerId coinListener_ = 0;
};

}  // namespace lumen
