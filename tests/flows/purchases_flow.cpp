// Purchases: remove-ads bought on the main menu (its message, the ads gone from then on, also at
// the next start), and in the house a product the store does not offer, a store that is down
// and a payment that fails: each tells the player or is logged, and nothing changes.
#include "flows/flow.h"

namespace lumen::testing {
namespace {

class PurchasesFlow : public Flow {};

TEST_F(PurchasesFlow, RemoveAdsBought) {
  SeedPlayer(3, 5);
  Walk(R"(# the store is ready half a second after start
wait-until tappable /ViewMainMenu/UICanvas/ViewContent/removeAdsButton 10
wait 1
tap /ViewMainMenu/UICanvas/ViewContent/removeAdsButton
wait-until field @MessagePopup.isVisible true 5
expect text /MessagePopupCanvas/MessagePopup/Header/title = "No Ads"
expect text /MessagePopupCanvas/MessagePopup/message = "Ads have been removed successfully."
expect pref no_ads = True
tap /MessagePopupCanvas/MessagePopup/button
wait 1
expect field @MessagePopup.isVisible = false
)" + std::string(kIntoTheHouse) + kPlayFromTheHouse + Solution(3) + R"(# no interstitial counts any more
wait 0.5
expect field @AdManager.gameOverCounter = 0
)");
  // The next start preloads no ad at all.
  Walk("wait 3\nexpect pref no_ads = True\n");
  EXPECT_EQ(log.find("Interstitial --> OnAdLoaded"), std::string::npos) << Report();
  EXPECT_EQ(log.find("Banner --> OnAdLoaded"), std::string::npos) << Report();
}

struct Refusal {
  const char* what;
  nlohmann::json store;  // the store's settings
  const char* title;     // the popup's title, "" when only the log tells
  const char* message;   // the popup's text, or the log line
};

class RefusedPurchaseFlow : public PurchasesFlow, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedPurchaseFlow, InTheHouseNothingChanges) {
  const Refusal& r = GetParam();
  SeedPlayer(3, 5);
  Setting("store.json", r.store);
  std::string script = std::string(kIntoTheHouse) + R"(wait-until tappable /MetaUI/UICanvas/MainPanel/RemoveAds 10
wait 1
tap /MetaUI/UICanvas/MainPanel/RemoveAds
wait 2
)";
  if (*r.title)
    script += std::string("expect active /MetaUI/PopupCanvas/CommonPopup = true\n") +
              "expect text /MetaUI/PopupCanvas/CommonPopup/Card/Header/Title = \"" + r.title + "\"\n" +
              "expect text /MetaUI/PopupCanvas/CommonPopup/Card/Message = \"" + r.message + "\"\n" +
              "tap /MetaUI/PopupCanvas/CommonPopup/Card/Ok\nexpect active /MetaUI/PopupCanvas/CommonPopup = false\n";
  else
    script += std::string("expect active /MetaUI/PopupCanvas/CommonPopup = false\nexpect log 10 = \"") + r.message + "\"\n";
  script += "expect pref no_ads = <absent>\nexpect field @MessagePopup.isVisible = false\n";
  Walk(script);
}

INSTANTIATE_TEST_SUITE_P(
    Store, RefusedPurchaseFlow,
    ::testing::Values(
        Refusal{"unavailable", {{"unavailable", {"com.zavortek.lumenhaus.removead"}}}, "Failed",
                "Product is either not found or is not available for purchase"},
        Refusal{"down", {{"initFailure", "PurchasingUnavailable"}}, "Error", "Purchase error. Please try again later"},
        Refusal{"declined", {{"purchaseOutcome", "failed"}}, "",
                "OnPurchaseFailed: FAIL. Product: 'com.zavortek.lumenhaus.removead', PurchaseFailureReason: PaymentDeclined"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace lumen::testing
