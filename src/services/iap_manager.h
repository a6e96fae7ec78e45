#pragma once
// Sells the game's store products: registers the catalogue at start, buys by product id, turns
// completed purchases into their payouts (remove ads, the festival offer), restores on Apple
// platforms, and tells the player the outcome through the reply of whoever asked.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/instance.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"
#include "platform/services/store.h"
#include "services/iap_data.h"

namespace lumen {

class IAPManager : public Behaviour, public StoreListener {
 public:
  /// Shows the player a message (title, text) about their request.
  using Reply = std::function<void(const std::string& title, const std::string& text)>;

  static inline Instance<IAPManager> instance;
  static constexpr const char* REMOVE_ADS = "com.zavortek.lumenhaus.removead";
  static constexpr const char* removeadPurchaseID = REMOVE_ADS;
  static constexpr const char* EVENT_OFFER = "com.zavortek.lumenhaus.diwalieventoffer";
  static constexpr const char* bundle1PurchaseId = "com.zavortek.lumenhaus.bundle1";
  static constexpr const char* bundle2PurchaseId = "com.zavortek.lumenhaus.bundle2";
  static constexpr const char* coinPack1PurchaseId = "com.zavortek.lumenhaus.coin.pack1";
  static constexpr const char* coinPack2PurchaseId = "com.zavortek.lumenhaus.coin.pack2";
  static constexpr const char* coinPack3PurchaseId = "com.zavortek.lumenhaus.coin.pack3";
  static constexpr const char* coinPack4PurchaseId = "com.zavortek.lumenhaus.coin.pack4";
  static constexpr const char* coinPack5PurchaseId = "com.zavortek.lumenhaus.coin.pack5";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Initialize();
  bool IsInitialized() const { return storeController && extensionProvider; }
  /// Buys `productId`; what the player is told about it goes to `reply` while `asker` lives.
  void PurchaseProduct(const std::string& productId, const Component* asker, Reply reply);
  /// As above, telling the player nothing (a scene-bound buy).
  void PurchaseProduct(const std::string& productId) { PurchaseProduct(productId, nullptr, {}); }
  void RestorePurchases(const Component* asker, Reply reply);
  void RestorePurchases() { RestorePurchases(nullptr, {}); }
  const std::vector<PurchaseClass>& LocalProductList() const { return InAppData.ProductList_Android; }
  std::vector<Product> ProductList() const;

  // The store's listener.
  void OnInitializeFailed(InitializationFailureReason reason) override;
  PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) override;
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override;
  void OnInitialized(StoreController* controller, ExtensionProvider* extensions) override;

  IAPData InAppData;
  StoreController* storeController = nullptr;
  ExtensionProvider* extensionProvider = nullptr;
  bool isRestorePurchases = true;
  bool isProcessPurchaseCalled = false;
  bool ItemPurchased = false;

  /// Raised when a purchase (not a restore or a replay at start) has removed the ads.
  Signal<> AdsRemoved;

 private:
  void Tell(const std::string& title, const std::string& text) const;
  void Ask(const Component* asker, Reply reply);
  ObjectId asker_{};  // none: the reply has no owner
  Reply reply_;
};

}  // namespace lumen
