#pragma once
// The store product catalogue the game ships (content/settings/iap_data.json).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/store_types.h"

namespace lumen {

enum class PayoutType { Coins = 1, Gems = 2, CoinsAndGems = 3, RemoveAds = 4, SpecialOffer = 5 };
enum class PriceTier { Tier1 = 1, Tier2 = 2, Tier3 = 3, Tier4 = 4, Tier5 = 5, Tier6 = 6, Tier10 = 10, Tier12 = 12,
                       Tier20 = 20, Tier25 = 25, Tier50 = 50 };

struct PurchaseClass {
  std::string ProductId;
  lumen::PayoutType PayoutType = PayoutType::Coins;
  int IAPId = 0;
  int Coins = 0, Gems = 0;
  bool RemoveAds = false;
  lumen::PriceTier PriceTier = PriceTier::Tier1;
  lumen::ProductType ProductType = ProductType::Consumable;
};

struct IAPData {
  std::vector<PurchaseClass> ProductList_Android;
  std::vector<PurchaseClass> ProductList_iOS;

  /// Reads the catalogue from the settings; an entry with an unknown payout, tier or product
  /// kind is logged and left out.
  static IAPData Load();
  static IAPData FromJson(const nlohmann::json& j);
  const PurchaseClass* Find(const std::string& productId) const;
};

}  // namespace lumen
