/*
 * Sells products through the store and applies what was bought. The catalogue is handed over half
 * a second after Start, and OnInitialized then stores the two pointers that buying and restoring
 * depend on. Completed purchases come back through ProcessPurchase, which finds the catalogue
 * entry and applies its payout. Two flags connect the calls: isRestorePurchases silences the
 * payout messages, and isProcessPurchaseCalled tells a finished restore whether anything was
 * delivered.
 */
#include "services/iap_manager.h"

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/prefs/prefs.h"
#include "platform/services/service_call.h"
#include "services/ad_manager.h"
#include "screens/message_popup.h"
#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_common_popup.h"
#include "shell/game_manager.h"

namespace lumen {
namespace {

// The meta UI manager's common popup, shown only while that manager exists.
void CommonPopup(const std::string& title, const std::string& description) {
  if (UIManager::instance && UIManager::instance->commonPopup) UIManager::instance->commonPopup->Show(title, description);
}

}  // namespace

void IAPManager::Awake() {
  instance = this;
  InAppData = IAPData::Load();
  Store::Get();  // created now, never from inside a system's frame step
}

void IAPManager::Start() {
  // Starts as true so that purchases the store delivers before the player buys anything are
  // applied without a message.
  isRestorePurchases = true;
  isProcessPurchaseCalled = false;
  Invoke("Initialize", 0.5f);
}

void IAPManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  // Initialize gave the store this object as its listener, so the link is cut here. The lookup
  // does not create a store during teardown, as Store::Get could.
  if (auto* store = FindService<Store>()) store->Forget(this);
}

void IAPManager::Initialize() {
  // Buying and restoring call this again as a retry, so it must do nothing once the store has
  // answered.
  if (IsInitialized()) return;
  std::vector<ProductDefinition> products;
  // The catalogue id fills both id fields, which lets ProcessPurchase look an entry up by
  // definition.id.
  for (const PurchaseClass& p : InAppData.ProductList_Android) products.push_back({p.ProductId, p.ProductId, p.ProductType});
  Store::Get().Initialize(this, std::move(products));
}

void IAPManager::OnInitialized(StoreController* controller, ExtensionProvider* extensions) {
  storeController = controller;
  extensionProvider = extensions;
}

void IAPManager::OnInitializeFailed(InitializationFailureReason reason) {
  Log::Info("OnInitializeFailed InitializationFailureReason:{}", ToString(reason));
}

std::vector<Product> IAPManager::ProductList() const {
  // Before the store is ready the list is empty, so callers need no check of their own.
  return storeController ? storeController->all() : std::vector<Product>{};
}

void IAPManager::PurchaseProduct(const std::string& productId) {
  // Cleared before any check, so the payout of this purchase is announced. It stays false until
  // the next restore.
  isRestorePurchases = false;
  if (!IsInitialized()) {
    Log::Info("BuyProductID FAIL. Not initialized.");
    CommonPopup("Error", "Purchase error. Please try again later");
    // Starts another attempt for a later try; the current request is dropped, not queued.
    Initialize();
    return;
  }
  const Product* product = storeController->Find(productId);
  if (product && product->availableToPurchase) {
    Log::Info("Purchasing product asychronously: '{}'", product->definition.id);
    storeController->Purchase(*product);
  } else {
    Log::Info("BuyProductID: FAIL. Product is either not found or is not available for purchase");
    CommonPopup("Failed", "Product is either not found or is not available for purchase");
  }
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const PurchaseEventArgs& args) {
  isProcessPurchaseCalled = true;
  const PurchaseClass* entry = InAppData.Find(args.purchasedProduct.definition.id);
  // A product absent from the catalogue is completed without a payout.
  if (!entry) return PurchaseProcessingResult::Complete;
  switch (entry->PayoutType) {
    case PayoutType::RemoveAds:
      ItemPurchased = true;
      if (AdManager::instance)
        AdManager::instance->ApplyNoAdsPurchased();
      else
        Prefs::SetString(AdManager::NoAds, "True");  // a purchase is never lost for want of the ad manager
      // Only a purchase the player started gets this message; a restore reports once, from its own
      // callback.
      if (!isRestorePurchases && GameManager::instance && GameManager::instance->messagePopup)
        GameManager::instance->messagePopup->ShowMessage("No Ads", "Ads have been removed successfully.",
                                                         MessagePopupType::Info);
      break;
    case PayoutType::SpecialOffer:
      ItemPurchased = true;
      // Sets a flag instead of raising a count, so a repeated delivery leaves the same state.
      Prefs::SetInt("event_offer", 1);
      if (!isRestorePurchases) CommonPopup("Success", "Purchase successfully.");
      break;
    default: break;
  }
  // Never left pending: the store would deliver it again at every start.
  return PurchaseProcessingResult::Complete;
}

void IAPManager::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
  Log::Info("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}", product.definition.storeSpecificId,
            ToString(reason));
}

void IAPManager::RestorePurchases() {
  if (!IsInitialized()) {
    Log::Info("RestorePurchases FAIL. Not initialized.");
    CommonPopup("Failed", "Failed to restore purchases. Please try again later");
    Initialize();
    return;
  }
  Store& store = Store::Get();
  if (!store.IsApplePlatform()) {
    Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = {}", store.platform());
    return;
  }
  Log::Info("RestorePurchases started ...");
  isRestorePurchases = true;
  // Reset before the restore begins, so that an earlier delivery cannot pass for a restored one.
  isProcessPurchaseCalled = false;
  // The reply can arrive after this component is gone, so the callback holds a Ref and checks it.
  Ref<IAPManager> self(this);
  extensionProvider->Apple()->Restore([self](bool result) {
    auto* m = self.get();
    if (!m) return;
    Log::Info("RestorePurchases continuing: {}. If no further messages, no purchases available to restore.",
              result ? "True" : "False");
    // A true result alone does not mean that something was restored. True with a delivery gives
    // "Success", true without one gives the "No previous purchase" text, and false gives "Failed".
    if (result && m->isProcessPurchaseCalled)
      CommonPopup("Success", "All your previous purchases has been restored successfully");
    else if (result)
      CommonPopup("Error",
                  "No previous purchase has been found\nPlease make sure to use the same account that you used for purchase");
    else
      CommonPopup("Failed", "Failed to restore purchases. Please try again later");
  });
}

LUMEN_COMPONENT(IAPManager) {
  t.Base<Behaviour>();
  t.Method("Initialize", &IAPManager::Initialize);
  t.Method("PurchaseProduct", &IAPManager::PurchaseProduct);
  t.Method("RestorePurchases", &IAPManager::RestorePurchases);
}

}  // namespace lumen
