#pragma once
// The simulated store: products registered by the game, asynchronous initialisation (or a
// failure with a reason), purchases decided by a confirm dialog in the window or by a setting
// headless, owned products replayed at initialisation, and restore on Apple platforms only.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/instance.h"
#include "platform/services/service_network.h"
#include "platform/services/store_types.h"

namespace lumen {

/// Seconds are unscaled engine time.
struct StoreSettings {
  /// The platform's name: "Android", "iOS", "macOS", "Linux", …
  std::string platform = "Android";
  double initLatency = 0.5;
  std::optional<InitializationFailureReason> initFailure;
  double purchaseLatency = 0.5;
  /// Headless answer to a purchase: "bought", "cancelled" or "failed" (with failureReason).
  std::string purchaseOutcome = "bought";
  PurchaseFailureReason failureReason = PurchaseFailureReason::PaymentDeclined;
  /// Products the player owns already (besides the receipts the store kept in the data dir).
  std::vector<std::string> owned;
  /// Products the store lists but does not sell.
  std::vector<std::string> unavailable;
  std::map<std::string, std::string> prices;
  /// The names the store shows for its products.
  std::map<std::string, std::string> titles;
  double restoreLatency = 0.5;
  bool restoreResult = true;

  static StoreSettings FromJson(const nlohmann::json& j);
};

class Store;

/// Access to the initialised store's products and purchases.
class StoreController {
 public:
  explicit StoreController(Store& store) : store_(store) {}
  const std::vector<Product>& all() const;
  /// The product with this id, or null.
  const Product* Find(const std::string& id) const;
  /// Starts buying `product`; the store answers with ProcessPurchase or OnPurchaseFailed.
  void Purchase(const Product& product);

 private:
  Store& store_;
};

/// The Apple store's restore call.
class AppleExtensions {
 public:
  explicit AppleExtensions(Store& store) : store_(store) {}
  /// Replays every owned product through ProcessPurchase, then answers `done(result)`.
  void Restore(std::function<void(bool result)> done);

 private:
  Store& store_;
};

class ExtensionProvider {
 public:
  explicit ExtensionProvider(Store& store) : apple_(store) {}
  AppleExtensions* Apple() { return &apple_; }

 private:
  AppleExtensions apple_;
};

class Store : public EngineSystem {
 public:
  explicit Store(StoreSettings settings);
  ~Store() override;

  static Store& Install(StoreSettings settings);
  void Configure(StoreSettings settings) { settings_ = std::move(settings); }
  StoreSettings& settings() { return settings_; }
  const std::string& platform() const { return settings_.platform; }
  bool IsApplePlatform() const;

  /// Registers `products` and initialises; `listener` hears OnInitialized (then the replay of
  /// owned products) or OnInitializeFailed. A call while one is under way joins it. The listener must outlive the store or call
  /// Forget(listener) first.
  void Initialize(StoreListener* listener, std::vector<ProductDefinition> products);
  void Forget(StoreListener* listener);
  bool initialized() const { return initialized_; }

  /// The window's purchase confirmation; null headless. The caller keeps it alive.
  void SetDialog(PurchaseDialog* dialog) { dialog_ = dialog; }
  /// Products bought and kept (non-consumables), as the store remembers them.
  const std::set<std::string>& receipts() const { return receipts_; }

 private:
  // The running engine's store, created on first use from content/settings/store.json.
  friend class Instance<Store>;
  static Store* FindInstance(bool create);
  friend class StoreController;
  friend class AppleExtensions;
  void Purchase(const std::string& id);
  void Deliver(const std::string& id, bool buy);
  void ReplayOwned();
  void LoadReceipts();
  void SaveReceipts() const;

  StoreSettings settings_;
  AliveToken alive_;
  StoreListener* listener_ = nullptr;
  std::vector<Product> products_;
  std::set<std::string> receipts_;
  bool initialized_ = false, initializing_ = false;
  std::unique_ptr<StoreController> controller_;
  std::unique_ptr<ExtensionProvider> extensions_;
  PurchaseDialog* dialog_ = nullptr;
};

}  // namespace lumen
