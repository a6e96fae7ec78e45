/*
 * Covers buying, replaying and restoring products through the IAP manager on top of a simulated
 * store. A test installs the store with its settings, boots the manager, makes a request and steps
 * the engine past the store's latency; the result then shows in the preferences, the log, the
 * recorded popups and the AdsRemoved notices. Purchases the store already owns are replayed during
 * initialisation and pay out without a popup.
 */
#include "services/iap_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/ad_network.h"
#include "platform/services/store.h"
#include "platform/ui/text.h"
#include "services/ad_manager.h"
#include "services/iap_store_element.h"
#include "services_fixture.h"

namespace lumen::testing {
namespace {

class IAPManagerTest : public ServicesTest {
 public:
  /// What the player was told, as "title|text".
  std::vector<std::string> popups;
  // The reply captures this fixture, so it may only be called while the test is alive.
  IAPManager::Reply Record() {
    return [this](const std::string& title, const std::string& text) { popups.push_back(title + "|" + text); };
  }
  StoreSettings Settings() {
    StoreSettings s;
    s.initLatency = 0.2;
    s.purchaseLatency = 0.2;
    s.restoreLatency = 0.2;
    return s;
  }
  // Installs the store before the manager exists and adds the listener before any time passes, so
  // notices raised during start-up are counted as well. With the usual settings the store is ready
  // after 0.5 + 0.2 = 0.7 s, inside the one second stepped here; a longer initLatency leaves it
  // not ready.
  IAPManager* Boot(StoreSettings s) {
    Store::Install(std::move(s));
    iap = Make<IAPManager>("IAPManager");
    iap->AdsRemoved.AddListener([this] { ++adsRemovedNotices; });
    engine.StepSeconds(1);  // initialises 0.5 s after start
    return iap;
  }
  // The 0.5 s step covers the 0.2 s purchase latency, so the outcome is settled when this returns.
  void Buy(const std::string& id) {
    iap->PurchaseProduct(id, nullptr, Record());
    engine.StepSeconds(0.5);
  }
  int adsRemovedNotices = 0;
  IAPManager* iap = nullptr;
};

TEST_F(IAPManagerTest, CatalogueShipsTheRemoveAdsAndEventOfferProducts) {
  IAPData data = IAPData::Load();
  ASSERT_NE(data.Find(IAPManager::REMOVE_ADS), nullptr);
  EXPECT_EQ(data.Find(IAPManager::REMOVE_ADS)->PayoutType, PayoutType::RemoveAds);
  ASSERT_NE(data.Find(IAPManager::EVENT_OFFER), nullptr);
  EXPECT_EQ(data.Find(IAPManager::EVENT_OFFER)->PayoutType, PayoutType::SpecialOffer);
}

TEST_F(IAPManagerTest, BuyingBeforeTheStoreIsReadyShowsAnErrorAndInitialisesAgain) {
  auto s = Settings();
  s.initFailure = InitializationFailureReason::PurchasingUnavailable;
  Boot(s);
  EXPECT_TRUE(log.Contains("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
  // Clears the failure in the live store, so the new initialisation set off by the purchase
  // attempt can succeed.
  Instance<Store>::Require().settings().initFailure.reset();
  iap->PurchaseProduct(IAPManager::REMOVE_ADS, nullptr, Record());
  EXPECT_TRUE(log.Contains("BuyProductID FAIL. Not initialized."));
  EXPECT_EQ(popups, (std::vector<std::string>{"Error|Purchase error. Please try again later"}));
  // The error popup came at once, but the second initialisation still needs its 0.2 s.
  engine.StepSeconds(0.5);
  EXPECT_TRUE(iap->IsInitialized());
}

TEST_F(IAPManagerTest, RemoveAdsPurchaseHidesTheBannerAndSaysSo) {
  // The ad network and the ad manager are set up before the purchase, so there is a visible banner
  // for it to hide.
  AdNetwork::Install(AdNetworkSettings{});
  AdManager* ads = Make<AdManager>("AdManager");
  Boot(Settings());
  ads->ShowBanner(5);
  engine.StepSeconds(2);
  ASSERT_EQ(Instance<AdNetwork>::Require().VisibleBanners(), 1);
  Buy(IAPManager::REMOVE_ADS);
  EXPECT_TRUE(log.Contains("Purchasing product asychronously: 'com.zavortek.lumenhaus.removead'"));
  EXPECT_EQ(Prefs::GetString("no_ads"), "True");
  EXPECT_TRUE(iap->ItemPurchased);
  EXPECT_EQ(Instance<AdNetwork>::Require().VisibleBanners(), 0);
  EXPECT_TRUE(popups.empty()) << "the removal is told by the level game's message popup";
  // A purchase made on request raises the notice once; compare the replay test, where the count
  // stays at 0.
  EXPECT_EQ(adsRemovedNotices, 1);
}

TEST_F(IAPManagerTest, EventOfferBoughtTwiceLeavesOne) {
  Boot(Settings());
  Buy(IAPManager::EVENT_OFFER);
  Buy(IAPManager::EVENT_OFFER);
  // The offer is stored as a flag and not a running total: two purchases leave 1, though both
  // report success.
  EXPECT_EQ(Prefs::GetInt("event_offer"), 1);
  EXPECT_EQ(popups, (std::vector<std::string>(2, "Success|Purchase successfully.")));
}

TEST_F(IAPManagerTest, PurchaseReplayedBeforeAnyRequestAppliesWithoutAPopup) {
  auto s = Settings();
  // The store already owns the product when the manager starts, so the purchase arrives with no
  // request behind it.
  s.owned = {IAPManager::REMOVE_ADS};
  Boot(s);
  EXPECT_EQ(Prefs::GetString("no_ads"), "True");
  EXPECT_TRUE(iap->isProcessPurchaseCalled);
  EXPECT_TRUE(popups.empty());
  // The listener was attached in time, so 0 means a replayed removal sets the preference without
  // raising the notice.
  EXPECT_EQ(adsRemovedNotices, 0);
}

TEST_F(IAPManagerTest, BoughtNonConsumableIsReplayedAtTheNextStart) {
  Boot(Settings());
  Buy(IAPManager::REMOVE_ADS);
  // Deleting the key leaves the store's replay as the only way for the value to come back. The
  // store is not installed again, so it still knows of the purchase.
  Prefs::DeleteKey("no_ads");
  Destroy(iap->gameObject());
  // One frame passes between destroying the old manager and creating the new one, so that the two
  // do not overlap.
  engine.StepFrames(1);
  Make<IAPManager>("IAPManager");
  engine.StepSeconds(1);
  EXPECT_EQ(Prefs::GetString("no_ads"), "True");
}

TEST_F(IAPManagerTest, FailedAndCancelledPurchasesOnlyLog) {
  auto s = Settings();
  s.purchaseOutcome = "failed";
  s.failureReason = PurchaseFailureReason::PaymentDeclined;
  Boot(s);
  Buy(IAPManager::EVENT_OFFER);
  // settings() gives access to the installed store's own settings, so the next purchase sees the
  // change without another boot.
  Instance<Store>::Require().settings().purchaseOutcome = "cancelled";
  Buy(IAPManager::EVENT_OFFER);
  EXPECT_TRUE(log.Contains(
      "OnPurchaseFailed: FAIL. Product: 'com.zavortek.lumenhaus.diwalieventoffer', PurchaseFailureReason: PaymentDeclined"));
  EXPECT_TRUE(log.Contains("PurchaseFailureReason: UserCancelled"));
  EXPECT_EQ(Prefs::GetInt("event_offer"), 0);
  EXPECT_TRUE(popups.empty());
}

TEST_F(IAPManagerTest, UnknownOrUnavailableProductShowsFailed) {
  auto s = Settings();
  s.unavailable = {IAPManager::EVENT_OFFER};
  Boot(s);
  iap->PurchaseProduct(IAPManager::EVENT_OFFER, nullptr, Record());
  // An id that is not in the catalogue gets the same reply as a listed but unavailable product,
  // and both come without any engine time passing.
  iap->PurchaseProduct("com.zavortek.lumenhaus.nothing", nullptr, Record());
  EXPECT_EQ(popups, (std::vector<std::string>(2, "Failed|Product is either not found or is not available for purchase")));
}

TEST_F(IAPManagerTest, AReplyWhoseAskerIsGoneTellsNobody) {
  Boot(Settings());
  GameObject* popup = GameObject::Create("OfferPopup");
  // The popup's transform names the asker. It is destroyed while the 0.2 s purchase is still
  // pending, so the reply has to be dropped, but the payout must not be.
  iap->PurchaseProduct(IAPManager::EVENT_OFFER, popup->transform(), Record());
  Destroy(popup);
  engine.StepSeconds(0.5);
  EXPECT_EQ(Prefs::GetInt("event_offer"), 1) << "the purchase itself still pays";
  EXPECT_TRUE(popups.empty());
}

TEST_F(IAPManagerTest, RestoreOnANonApplePlatformOnlyLogs) {
  Boot(Settings());
  iap->RestorePurchases(nullptr, Record());
  engine.StepSeconds(1);
  EXPECT_TRUE(log.Contains("RestorePurchases FAIL. Not supported on this platform. Current = Android"));
  EXPECT_TRUE(popups.empty());
}

TEST_F(IAPManagerTest, RestoreBeforeTheStoreIsReadyFails) {
  auto s = Settings();
  // Five seconds is far beyond the one second that Boot steps, so the store is still initialising
  // when the restore is asked for.
  s.initLatency = 5;
  Boot(s);
  iap->RestorePurchases(nullptr, Record());
  EXPECT_TRUE(log.Contains("RestorePurchases FAIL. Not initialized."));
  EXPECT_EQ(popups, (std::vector<std::string>{"Failed|Failed to restore purchases. Please try again later"}));
}

struct RestoreCase {
  std::vector<std::string> owned;
  bool result;
  std::string popup;
};

class AppleRestore : public IAPManagerTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(AppleRestore, TellsWhatCameBack) {
  auto s = Settings();
  // Restoring works only on an Apple platform; the Android case above merely logs.
  s.platform = "iOS";
  Boot(s);
  iap->PurchaseProduct("com.zavortek.lumenhaus.nothing");  // a request ends the start-up replay window
  popups.clear();
  // Ownership is set after start-up, so these products can arrive through the restore and not
  // through the initial replay.
  Instance<Store>::Require().settings().owned = GetParam().owned;
  Instance<Store>::Require().settings().restoreResult = GetParam().result;
  iap->RestorePurchases(nullptr, Record());
  EXPECT_TRUE(log.Contains("RestorePurchases started ..."));
  engine.StepSeconds(0.5);
  // Comparing the whole list also rules out an extra "Success|Purchase successfully." for the
  // restored product.
  EXPECT_EQ(popups, (std::vector<std::string>{GetParam().popup})) << "a restored purchase shows no popup of its own";
}

// The popup depends on both the result flag and what arrived: true with a product is a success,
// true with nothing is "no previous purchase", and false is a failure.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AppleRestore,
    ::testing::Values(RestoreCase{{IAPManager::EVENT_OFFER}, true, "Success|All your previous purchases has been restored successfully"},
                      RestoreCase{{}, true,
                                  "Error|No previous purchase has been found\nPlease make sure to use the same account "
                                  "that you used for purchase"},
                      RestoreCase{{}, false, "Failed|Failed to restore purchases. Please try again later"}));

TEST_F(IAPManagerTest, StoreElementBuysItsProduct) {
  Boot(Settings());
  auto* button = Make<IAPStoreElement>("Offer");
  auto* label = GameObject::Create("Price", button->transform())->AddComponent<Text>();
  button->PriceTxt = label;
  button->SetElement(IAPManager::EVENT_OFFER, "$1.99");
  // SetElement fills the label given in PriceTxt, so that field has to be assigned first.
  EXPECT_EQ(label->text, "$1.99") << "the button shows the store's price";
  button->BuyButton();
  engine.StepSeconds(0.5);
  EXPECT_EQ(Prefs::GetInt("event_offer"), 1);
}

}  // namespace
}  // namespace lumen::testing
