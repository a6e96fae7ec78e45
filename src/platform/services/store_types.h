#pragma once
// Vocabulary of the simulated store's purchase interface.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lumen {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
enum class PurchaseFailureReason {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};
enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

const char* ToString(ProductType t);
const char* ToString(InitializationFailureReason r);
const char* ToString(PurchaseFailureReason r);
std::optional<ProductType> ParseProductType(std::string_view s);
std::optional<InitializationFailureReason> ParseInitializationFailureReason(std::string_view s);
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view s);

struct ProductDefinition {
  std::string id;
  std::string storeSpecificId;
  ProductType type = ProductType::Consumable;
};

struct Product {
  ProductDefinition definition;
  bool availableToPurchase = true;
  std::string localizedPriceString;
  /// The store's name for the product; empty when it lists none.
  std::string localizedTitle;
  bool hasReceipt = false;
};

struct PurchaseEventArgs {
  const Product& purchasedProduct;
};

class StoreController;
class ExtensionProvider;

/// The game's side of the store. Every call arrives on the main thread.
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
  virtual void OnInitialized(StoreController* controller, ExtensionProvider* extensions) = 0;
};

/// Implemented by the window's presentation layer: asks the player to confirm a purchase and
/// answers `done(true)` for buy, `done(false)` for cancel. Called on the main thread.
class PurchaseDialog {
 public:
  virtual ~PurchaseDialog() = default;
  virtual void Confirm(const Product& product, std::function<void(bool buy)> done) = 0;
};

}  // namespace lumen
