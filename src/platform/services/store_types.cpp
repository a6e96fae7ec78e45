#include "platform/services/store_types.h"

#include <array>

namespace lumen {
namespace {

constexpr std::array kProductTypes{"Consumable", "NonConsumable", "Subscription"};
constexpr std::array kInitFailures{"PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"};
constexpr std::array kPurchaseFailures{"PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",
                                       "SignatureInvalid",      "UserCancelled",           "PaymentDeclined",
                                       "DuplicateTransaction",  "Unknown"};

template <class E, size_t N>
const char* NameOf(const std::array<const char*, N>& names, E e) {
  auto i = static_cast<size_t>(e);
  return i < N ? names[i] : "Unknown";
}

template <class E, size_t N>
std::optional<E> Parse(const std::array<const char*, N>& names, std::string_view s) {
  for (size_t i = 0; i < N; ++i)
    if (s == names[i]) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace

const char* ToString(ProductType t) { return NameOf(kProductTypes, t); }
const char* ToString(InitializationFailureReason r) { return NameOf(kInitFailures, r); }
const char* ToString(PurchaseFailureReason r) { return NameOf(kPurchaseFailures, r); }
std::optional<ProductType> ParseProductType(std::string_view s) { return Parse<ProductType>(kProductTypes, s); }
std::optional<InitializationFailureReason> ParseInitializationFailureReason(std::string_view s) {
  return Parse<InitializationFailureReason>(kInitFailures, s);
}
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view s) {
  return Parse<PurchaseFailureReason>(kPurchaseFailures, s);
}

}  // namespace lumen
