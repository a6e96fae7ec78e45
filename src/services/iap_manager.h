#pragma once
// Sells the game's store products: registers the catalogue at start, buys by product id, turns
// completed purchases into their payouts (remove ads, the festival offer), restores on Apple
// platforms, and tells the player the outcome in a popup.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/instance.h"
#include "platform/services/store.h"
#include "services/iap_data.h"

namespace lumen {

class IAPManager : public Behaviour, public StoreListener {
 public:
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
  void PurchaseProduct(const std::string& productId);
  void RestorePurchases();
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
};

}  // namespace lumen
