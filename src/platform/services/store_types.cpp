/*
 * Converts the store's enums to and from the names used in settings and logs. Each enum has one
 * table that serves both directions, so the two can't drift apart.
 */
#include "platform/services/store_types.h"

#include <array>

#include "platform/services/enum_names.h"

namespace lumen {
namespace {

// Names stand in the order of the enum's values, which run from 0 without gaps; the tables below
// follow the same rule.
constexpr std::array kProductTypes{"Consumable", "NonConsumable", "Subscription"};
constexpr std::array kInitFailures{"PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"};
// UserCancelled, for example, is value 4 and stands at index 4.
constexpr std::array kPurchaseFailures{"PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",
                                       "SignatureInvalid",      "UserCancelled",           "PaymentDeclined",
                                       "DuplicateTransaction",  "Unknown"};

}  // namespace

const char* ToString(ProductType t) { return EnumName(kProductTypes, t, "Unknown"); }
const char* ToString(InitializationFailureReason r) { return EnumName(kInitFailures, r, "Unknown"); }
const char* ToString(PurchaseFailureReason r) { return EnumName(kPurchaseFailures, r, "Unknown"); }
std::optional<ProductType> ParseProductType(std::string_view s) { return EnumFromName<ProductType>(kProductTypes, s); }
// The result is optional so that the caller picks its own substitute for an unknown name, as
// StoreSettings::FromJson does.
std::optional<InitializationFailureReason> ParseInitializationFailureReason(std::string_view s) {
  return EnumFromName<InitializationFailureReason>(kInitFailures, s);
}
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view s) {
  return EnumFromName<PurchaseFailureReason>(kPurchaseFailures, s);
}

}  // namespace lumen
