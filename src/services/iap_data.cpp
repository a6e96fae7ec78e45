/*
 * Turns the JSON product lists into PurchaseClass entries, one list per platform, and finds a
 * product by its id. ListOf checks each entry by itself, so a bad one is logged and left out while
 * the rest still load.
 */
#include "services/iap_data.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/save/json_read.h"
#include "platform/services/service_paths.h"

namespace lumen {
namespace {

// The spellings accepted for "PayoutType", matched exactly. A payout type without a row here makes
// its entries fail the check in ListOf.
constexpr std::pair<const char*, PayoutType> kPayouts[] = {{"Coins", PayoutType::Coins},
                                                           {"Gems", PayoutType::Gems},
                                                           {"CoinsAndGems", PayoutType::CoinsAndGems},
                                                           {"RemoveAds", PayoutType::RemoveAds},
                                                           {"SpecialOffer", PayoutType::SpecialOffer}};

template <class E, size_t N>
std::optional<E> Named(const std::pair<const char*, E> (&table)[N], const std::string& s) {
  for (auto& [name, value] : table)
    if (s == name) return value;
  return std::nullopt;
}

// Accepts only a JSON integer found in the table: 5 passes, while 7, 5.0 and "5" give nullopt. The
// number itself becomes the enum value.
std::optional<PriceTier> TierOf(const nlohmann::json& j) {
  static constexpr int kTiers[] = {1, 2, 3, 4, 5, 6, 10, 12, 20, 25, 50};
  if (!j.is_number_integer()) return std::nullopt;
  for (int t : kTiers)
    if (j.get<int>() == t) return static_cast<PriceTier>(t);
  return std::nullopt;
}

std::vector<PurchaseClass> ListOf(const nlohmann::json& j, const char* key) {
  std::vector<PurchaseClass> out;
  auto it = j.find(key);
  // A missing key or a value that is not an array gives an empty list, not an error.
  if (it == j.end() || !it->is_array()) return out;
  for (size_t i = 0; i < it->size(); ++i) {
    const SettingsReader e((*it)[i], "iap_data.json", std::string(key) + "[" + std::to_string(i) + "].");
    PurchaseClass p;
    e.Read("ProductId", p.ProductId);
    auto payout = Named(kPayouts, e.Get("PayoutType", std::string()));
    // An entry without a PriceTier counts as tier 1, and one without a ProductType as
    // "Consumable". ProductId and PayoutType have no such default, so an entry lacking either is
    // left out.
    auto tier = TierOf(e.json().contains("PriceTier") ? e.json()["PriceTier"] : nlohmann::json(1));
    auto type = ParseProductType(e.Get("ProductType", std::string("Consumable")));
    if (p.ProductId.empty() || !payout || !tier || !type) {
      Log::Error("iap_data.json: {} entry \"{}\" needs a ProductId, a known PayoutType, PriceTier and ProductType; left out",
                 key, p.ProductId);
      continue;
    }
    p.PayoutType = *payout;
    p.PriceTier = *tier;
    p.ProductType = *type;
    e.Read("IAPId", p.IAPId);
    e.Read("Coins", p.Coins);
    e.Read("Gems", p.Gems);
    e.Read("RemoveAds", p.RemoveAds);
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace

IAPData IAPData::FromJson(const nlohmann::json& j) {
  IAPData d;
  d.ProductList_Android = ListOf(j, "ProductList_Android");
  d.ProductList_iOS = ListOf(j, "ProductList_iOS");
  return d;
}

IAPData IAPData::Load() { return FromJson(ServicePaths::LoadSettings("iap_data.json")); }

// Searches ProductList_Android from the front, so the first of two equal ids wins; null when there
// is no match. The pointer leads into the list itself and holds only while this IAPData lives and
// the list is not changed.
const PurchaseClass* IAPData::Find(const std::string& productId) const {
  for (const PurchaseClass& p : ProductList_Android)
    if (p.ProductId == productId) return &p;
  return nullptr;
}

}  // namespace lumen
