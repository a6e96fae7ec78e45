/*
 * Drives an ad manager directly against a simulated ad network, stepping engine time by hand, to
 * check when level ends, restarts, banners and rewarded videos lead to requests and shown ads. The
 * network has to be installed before the manager is made, because the manager sends its first
 * requests in the second that follows; tests needing other network settings repeat those steps
 * themselves instead of calling Boot. Results are read from the network, the log and the manager's
 * public counters and flags. A full-screen ad pauses the app, and a video's reward is handed over
 * only on the resume, so reward tests step past both.
 */
#include "services/ad_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/ad_network.h"
#include "services_fixture.h"

namespace lumen::testing {
namespace {

class AdManagerTest : public ServicesTest {
 public:
  AdManager* Boot() {
    network = &AdNetwork::Install(FastNetwork());
    ads = Make<AdManager>("AdManager");
    engine.StepSeconds(1);  // initialised, all six placements loaded
    return ads;
  }
  /// Plays the full-screen ad on screen to its end and lets its replacement load.
  void FinishShowingAd() {
    engine.StepSeconds(4);
    engine.StepSeconds(1);
  }
  // Both are null until Boot or the test sets them. A test that installs its own network must
  // store the new address here before using it.
  AdNetwork* network = nullptr;
  AdManager* ads = nullptr;
};

TEST_F(AdManagerTest, LevelEndsBelowTheStartLevelStillCountAndRestartsShareTheCrossPromotionTurn) {
  Boot();
  ads->ad_start_level = 5;
  ads->ShowInterstitial(2);
  ads->ShowInterstitial(3);
  EXPECT_EQ(ads->gameOverCounter, 2);
  EXPECT_EQ(ads->crossPromotionCounter, 2);
  // The restart call takes no level, so the stored level is raised to the start level first.
  Prefs::SetInt("CurrentLevelPreference", 5);
  ads->ShowInterstitialRestart();  // third opportunity: the cross promotion's turn
  // Going from 2 back to 0 shows that the promotion took this turn, which is why no ad is on
  // screen below. The restart is still counted in its own counter.
  EXPECT_EQ(ads->crossPromotionCounter, 0);
  EXPECT_EQ(ads->restartCounter, 1);
  engine.StepFrames(2);
  EXPECT_EQ(network->ShowingAd(), nullptr);
}

TEST_F(AdManagerTest, NotLoadedInterstitialLogsAndRequestsAgain) {
  auto settings = FastNetwork();
  // Scripts only the first load of this unit to fail; the request made later succeeds.
  settings.script["lumen-interstitial-level-end"] = {false};
  network = &AdNetwork::Install(settings);
  ads = Make<AdManager>("AdManager");
  engine.StepSeconds(1);
  EXPECT_TRUE(log.Contains("Interstitial --> OnAdFailedToLoad : No fill"));
  ads->ad_interval = 1;
  ads->ShowInterstitial(2);
  EXPECT_TRUE(log.Contains("Interstitial Ad is not loaded"));
  // One request from start-up and one from the show just made. The failed load did not cause a
  // retry by itself.
  EXPECT_EQ(network->LoadCount("lumen-interstitial-level-end"), 2);
  engine.StepSeconds(1);
  EXPECT_TRUE(ads->IsInterstitialLoaded());
}

// The stored level decides: 2 is below the start level of 3 and shows nothing, while 3 is enough,
// as the limit is inclusive.
TEST_F(AdManagerTest, MetaInterstitialWaitsForTheStartLevel) {
  Boot();
  ads->ad_start_level = 3;
  Prefs::SetInt("CurrentLevelPreference", 2);
  ads->ShowMetaInterstitial();
  engine.StepFrames(2);
  EXPECT_EQ(network->ShowingAd(), nullptr);
  Prefs::SetInt("CurrentLevelPreference", 3);
  ads->ShowMetaInterstitial();
  engine.StepFrames(2);
  EXPECT_TRUE(log.Contains("show meta interstitial"));
  ASSERT_NE(network->ShowingAd(), nullptr);
  EXPECT_EQ(network->ShowingAd()->unitId(), "lumen-interstitial-meta");
}

TEST_F(AdManagerTest, FullScreenAdPausesTheAppUntilItCloses) {
  Boot();
  ads->ad_interval = 1;
  // Keeps the cross promotion from taking the turn, so that the first level end shows an
  // interstitial.
  ads->cross_promo_ad_interval = 100;
  ads->ShowInterstitial(2);
  engine.StepFrames(2);
  EXPECT_TRUE(engine.applicationPaused());
  EXPECT_TRUE(network->CloseShowingAd());
  EXPECT_FALSE(engine.applicationPaused());
  engine.StepSeconds(1);
  EXPECT_TRUE(ads->IsInterstitialLoaded()) << "closing requests a new interstitial";
}

class NoAdsTest : public AdManagerTest, public ::testing::WithParamInterface<const char*> {};

// The preference is stored before Boot because it must already hold back the start-up requests.
// Videos remain available to a player without ads, but are fetched on demand: the first tap finds
// nothing and requests one, and the second, a second later, shows it.
TEST_P(NoAdsTest, NothingPreloadedNoBannerNoInterstitialAndAVideoTapOnlyRequests) {
  Prefs::SetString("no_ads", GetParam());
  Boot();
  for (const char* unit : {"lumen-interstitial-level-end", "lumen-interstitial-meta", "lumen-interstitial-restart",
                           "lumen-rewarded-general", "lumen-rewarded-bear", "lumen-rewarded-skip-level"})
    EXPECT_EQ(network->LoadCount(unit), 0) << unit;
  EXPECT_FALSE(network->initialized());

  ads->ShowBanner(10);
  ads->RequestBanner();
  for (int level = 2; level < 8; ++level) ads->ShowInterstitial(level);
  ads->ShowMetaInterstitial();
  engine.StepSeconds(1);
  EXPECT_EQ(network->VisibleBanners(), 0);
  EXPECT_EQ(network->ShowingAd(), nullptr);
  // With ads removed, level ends are not even counted, unlike those below the start level.
  EXPECT_EQ(ads->gameOverCounter, 0);

  ads->ShowRewardedAd(VideoRewardType::DoubleCoin, nullptr, [] {});
  engine.StepFrames(2);
  EXPECT_EQ(network->ShowingAd(), nullptr);
  EXPECT_TRUE(log.Contains("RewardAd not loaded!"));
  engine.StepSeconds(1);
  bool granted = false;
  ads->ShowRewardedAd(VideoRewardType::DoubleCoin, nullptr, [&] { granted = true; });
  engine.StepFrames(2);
  EXPECT_NE(network->ShowingAd(), nullptr);
  // Watched to its end, the video's reward comes with the return to the foreground.
  engine.StepSeconds(16);
  EXPECT_EQ(network->ShowingAd(), nullptr);
  EXPECT_TRUE(granted);
}

// Both spellings of the stored text must count as ads removed.
INSTANTIATE_TEST_SUITE_P(StoredText, NoAdsTest, ::testing::Values("True", "true"));

TEST_F(AdManagerTest, WatchedVideoGrantsOnceOnTheReturnToTheForeground) {
  Boot();
  int grants = 0;
  ads->ShowSkipLevelRewardedAd(VideoRewardType::SkipVideo, nullptr, [&] { ++grants; });
  engine.StepSeconds(1);
  EXPECT_TRUE(engine.applicationPaused());
  engine.StepSeconds(3);  // reward earned, closed, app resumed
  EXPECT_FALSE(engine.applicationPaused());
  EXPECT_TRUE(log.Contains("HandleSkipLevelRewardedAdRewarded event received"));
  EXPECT_TRUE(log.Contains("HandleSkipLevelRewardedAdClosed event received"));
  EXPECT_EQ(log.Count("OnApplicationPause, rewardType :: SkipVideo"), 1u);
  EXPECT_EQ(grants, 1);
  // A second pause and resume must find no reward left over from the video.
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  EXPECT_EQ(log.Count("OnApplicationPause, rewardType :: SkipVideo"), 1u) << "granted once";
  EXPECT_EQ(grants, 1);
}

TEST_F(AdManagerTest, VideoClosedBeforeItsRewardGrantsNothingAndReloads) {
  Boot();
  // A handler that fails the test catches a wrong grant at whatever step it comes.
  ads->ShowSkipLevelRewardedAd(VideoRewardType::SkipVideo, nullptr, [] { ADD_FAILURE() << "granted"; });
  engine.StepSeconds(1);
  EXPECT_TRUE(network->CloseShowingAd());
  engine.StepSeconds(4);
  EXPECT_FALSE(ads->isRewarded);
  EXPECT_TRUE(ads->IsSkipLevelRewardedAdLoaded());
}

TEST_F(AdManagerTest, ViewerWhoDoesNotWatchToTheEndEarnsNothing) {
  auto settings = FastNetwork();
  // The ad runs to its close without a reward being earned, so the handler must stay uncalled even
  // though nobody closed the video early.
  settings.watchRewardedToReward = false;
  network = &AdNetwork::Install(settings);
  ads = Make<AdManager>("AdManager");
  engine.StepSeconds(1);
  ads->ShowRewardedAd(VideoRewardType::DecoItem, nullptr, [] { ADD_FAILURE() << "granted"; });
  engine.StepSeconds(5);
  EXPECT_EQ(network->ShowingAd(), nullptr);
}

// The three videos, each as its screen asks for it.
class VideoGrant : public AdManagerTest, public ::testing::WithParamInterface<VideoRewardType> {
 public:
  // Each kind of video has its own show call; kinds without one use the general placement. The
  // null second argument names no asker, and the reward is still delivered.
  void Ask(AdManager::ReviveDelegate onReward) {
    switch (GetParam()) {
      case VideoRewardType::FreeBear: ads->ShowBearRewardedAd(GetParam(), nullptr, std::move(onReward)); break;
      case VideoRewardType::SkipVideo: ads->ShowSkipLevelRewardedAd(GetParam(), nullptr, std::move(onReward)); break;
      default: ads->ShowRewardedAd(GetParam(), nullptr, std::move(onReward)); break;
    }
  }
};

TEST_P(VideoGrant, GoesOnceToTheHandlerItsAskerGave) {
  Boot();
  int grants = 0;
  Ask([&] { ++grants; });
  engine.StepSeconds(5);  // watched, closed, back in front
  EXPECT_EQ(grants, 1);
  EXPECT_TRUE(log.Contains(std::string("OnApplicationPause, rewardType :: ") + ToString(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Videos, VideoGrant,
                         ::testing::Values(VideoRewardType::DoubleCoin, VideoRewardType::FreeBear,
                                           VideoRewardType::SkipVideo));

// The asker is passed as a transform and destroyed while the video plays. The resume still runs
// and clears the reward, so it is dropped rather than kept for a later handler.
TEST_F(AdManagerTest, GrantWhoseAskerIsGoneIsDropped) {
  Boot();
  GameObject* panel = GameObject::Create("Panel");
  bool granted = false;
  ads->ShowBearRewardedAd(VideoRewardType::FreeBear, panel->transform(), [&] { granted = true; });
  engine.StepSeconds(1);
  Destroy(panel);
  engine.StepSeconds(4);
  EXPECT_FALSE(ads->isRewarded);
  EXPECT_TRUE(log.Contains("OnApplicationPause, rewardType :: FreeBear"));
  EXPECT_FALSE(granted);
}

TEST_F(AdManagerTest, FirstBannerRequestDoesNotMoveTheMenuButtonTheNextShowDoes) {
  Boot();
  ads->ShowBanner(2);  // below banner_start_level 3
  engine.StepSeconds(1);
  EXPECT_EQ(ads->bannerView, nullptr);
  ads->ShowBanner(3);
  engine.StepSeconds(1);
  EXPECT_EQ(network->VisibleBanners(), 1) << "a new banner shows once loaded";
  EXPECT_TRUE(log.Contains("Banner --> OnAdLoaded"));
  ads->HideBanner();
  EXPECT_EQ(network->VisibleBanners(), 0);
  // No time is stepped here: the hidden banner was kept and is visible again at once, whereas a
  // new one has to load first.
  ads->ShowBanner(3);
  EXPECT_EQ(network->VisibleBanners(), 1);
}

TEST_F(AdManagerTest, ClosedBannerIsDroppedAndTheNextShowRequestsANewOne) {
  Boot();
  ads->ShowBanner(5);
  engine.StepSeconds(1);
  EXPECT_EQ(network->CloseBanners(), 1);
  EXPECT_TRUE(log.Contains("Banner --> OnAdClosed: "));
  EXPECT_EQ(ads->bannerView, nullptr);
  ads->ShowBanner(5);
  // The first show's request plus a new one, as the closed banner cannot be shown again.
  EXPECT_EQ(network->LoadCount("lumen-banner-bottom"), 2);
}

TEST_F(AdManagerTest, NoAdsPurchaseHidesTheBannerAndStopsInterstitials) {
  Boot();
  ads->ShowBanner(5);
  engine.StepSeconds(1);
  ads->ApplyNoAdsPurchased();
  // This is one of the two spellings NoAdsTest starts from, so the purchase also holds at the next
  // start.
  EXPECT_EQ(Prefs::GetString("no_ads"), "True");
  EXPECT_EQ(network->VisibleBanners(), 0);
  ads->ShowBanner(5);
  // An interval of 0 makes an interstitial due at once, so its absence comes from the purchase and
  // not from the counter.
  ads->ad_interval = 0;
  ads->ShowInterstitial(5);
  engine.StepFrames(2);
  EXPECT_EQ(network->VisibleBanners(), 0);
  EXPECT_EQ(network->ShowingAd(), nullptr);
}

}  // namespace
}  // namespace lumen::testing
