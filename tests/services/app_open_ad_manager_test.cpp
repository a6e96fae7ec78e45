/*
 * Checks the ad shown when the player returns to the app. The fixture pins the clock, lets one ad
 * load, and tests then pause and resume the engine to play the return. Closing an ad resumes the
 * app as well, and that resume must not bring up another app open ad.
 */
#include "services/app_open_ad_manager.h"

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/services/ad_network.h"
#include "services/ad_manager.h"
#include "services_fixture.h"

namespace lumen::testing {
namespace {

class AppOpenAdTest : public ServicesTest {
 public:
  AppOpenAdTest() {
    Clock::Override(start);
    AdNetworkSettings s;
    s.loadLatency = 0.5;
    // Loading takes 0.5 s, so the one second stepped below is enough, and the ad's age counts from
    // the pinned start time.
    s.appOpenSeconds = 2;
    network = &AdNetwork::Install(s);
    network->SetPauseAppOnFullScreen(true);
    manager = Make<AppOpenAdManager>("AppOpenAdManager");
    engine.StepSeconds(1);
  }
  ~AppOpenAdTest() override { Clock::ClearOverride(); }
  void ReturnFromBackground() {
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    engine.StepFrames(2);
  }
  const DateTime start{2026, 3, 1, 9, 0, 0};
  AdNetwork* network;
  AppOpenAdManager* manager;
};

TEST_F(AppOpenAdTest, ShownOnReturnAndReplacedAfterDismiss) {
  ASSERT_TRUE(manager->IsAdAvailable());
  ReturnFromBackground();
  EXPECT_TRUE(manager->isShowingAd);
  EXPECT_TRUE(log.Contains("Displayed app open ad"));
  EXPECT_TRUE(log.Contains("Recorded ad impression"));
  EXPECT_TRUE(log.Contains("Received paid event. (currency: USD, value: 10000"));
  EXPECT_EQ(network->LoadCount("lumen-app-open"), 1);
  engine.StepSeconds(3);  // closes after its duration; the resume it causes shows nothing more
  EXPECT_TRUE(log.Contains("Closed app open ad"));
  EXPECT_FALSE(manager->isShowingAd);
  EXPECT_EQ(network->LoadCount("lumen-app-open"), 2);
  EXPECT_EQ(log.Count("Displayed app open ad"), 1u);
}

TEST_F(AppOpenAdTest, AdLoadedMoreThanFourHoursAgoIsNotShownNorReplaced) {
  // One second past four hours makes the ad too old. It is kept, though, and not requested anew:
  // with the clock set back to 3 h 59 min the same ad is available again.
  Clock::Override(start.AddHours(4).AddSeconds(1));
  EXPECT_FALSE(manager->IsAdAvailable());
  ReturnFromBackground();
  EXPECT_FALSE(manager->isShowingAd);
  EXPECT_EQ(network->ShowingAd(), nullptr);
  EXPECT_EQ(network->LoadCount("lumen-app-open"), 1);
  Clock::Override(start.AddHours(3).AddMinutes(59));
  EXPECT_TRUE(manager->IsAdAvailable());
}

TEST_F(AppOpenAdTest, IgnoresNoAdsAndLogsFailedLoads) {
  Prefs::SetString("no_ads", "True");
  ReturnFromBackground();
  EXPECT_TRUE(manager->isShowingAd);
  // Set before the ad closes, because closing requests the replacement, and that is the load meant
  // to fail.
  network->settings().fillRate = 0;
  network->CloseShowingAd();
  engine.StepSeconds(1);
  EXPECT_TRUE(log.Contains("Failed to load the ad. (reason: No fill)"));
}

TEST_F(AppOpenAdTest, NotShownOverAnInterstitialThatJustClosed) {
  AdManager* ads = Make<AdManager>("AdManager");
  engine.StepSeconds(2);
  ads->ad_interval = 1;
  ads->ShowInterstitial(3);
  engine.StepFrames(2);
  ASSERT_NE(network->ShowingAd(), nullptr);
  // Closing the interstitial resumes the app, which looks the same as a return from the
  // background.
  network->CloseShowingAd();
  EXPECT_FALSE(manager->isShowingAd);
  EXPECT_EQ(network->ShowingAd(), nullptr);
}

}  // namespace
}  // namespace lumen::testing
