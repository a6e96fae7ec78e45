// The ad manager reaching the real screens of the main scene: the level complete screen's cross
// promotion, the gameplay screen's skip reward and the main menu's remove-ads button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/transform.h"
#include "platform/services/ad_network.h"
#include "screens/view_game_over.h"
#include "screens/view_game_play.h"
#include "screens/view_main_menu.h"
#include "services/ad_manager.h"
#include "services/analytics_events.h"
#include "services/cross_promotion.h"
#include "services_fixture.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

class AdManagerScreensTest : public GameFixture {
 public:
  // Returns void because the gtest ASSERT macros can be used only in such functions.
  void Start() {
    // Installed ahead of Boot, since the placements load during start-up and have to come from
    // this fast network.
    network = &AdNetwork::Install(FastNetwork());
    ASSERT_TRUE(Boot());
    Wait(2.8);  // the loading screen's start-up hide; every placement has loaded
    ads = AdManager::instance.get();
    ASSERT_NE(ads, nullptr);
  }
  // The promotion logs this prefix with a number after it, so a growing count marks a new turn
  // even if an earlier panel was shown before.
  size_t CrossPromotions() const { return log.Count("cross promo random number :: "); }
  /// The panel goes again (as its close button does) so the next turn can show it.
  void ClosePromotion() {
    GameObject* panel = ViewGameOver::instance->crossPromotion.get();
    if (panel && panel->activeSelf()) panel->GetComponent<CrossPromotion>()->CloseButton_OnClick();
  }
  size_t Count(const std::string& event) const {
    const auto e = Events();
    return static_cast<size_t>(std::count(e.begin(), e.end(), event));
  }
  AdNetwork* network = nullptr;
  AdManager* ads = nullptr;
};

struct LevelEndCase {
  const char* name;
  int adInterval;
  std::string expected;  // per level end: '-' nothing, 'I' interstitial, 'C' cross promotion
};

class LevelEndSequence : public AdManagerScreensTest, public ::testing::WithParamInterface<LevelEndCase> {};

// Plays seven level ends and writes one letter for each. With interval 2 the levels 2 to 8 give
// -ICI-CI: the promotion takes every third end (levels 4 and 7) and interstitials come at 3, 5 and
// 8. Level 7 is two ends after level 5, so an interstitial would be due there too; the promotion
// wins and the interstitial comes one level later.
TEST_P(LevelEndSequence, SevenLevelEndsFromLevelOne) {
  Start();
  ads->ad_interval = GetParam().adInterval;
  ads->cross_promo_ad_interval = 3;
  // Low enough that no level in the loop is held back by the start level.
  ads->ad_start_level = 1;
  std::string seen;
  for (int level = 2; level <= 8; ++level) {
    const size_t before = CrossPromotions();
    ads->ShowInterstitial(level);
    Frames(2);
    const bool interstitial = network->ShowingAd() != nullptr;
    const bool promoted = CrossPromotions() > before;
    if (promoted) { EXPECT_TRUE(ViewGameOver::instance->crossPromotion->activeSelf()); }
    seen += interstitial ? 'I' : promoted ? 'C' : '-';
    ClosePromotion();
    // Without this wait the same ad would still be showing at the next level end and be counted
    // again.
    if (interstitial) Wait(5);  // played to its end; the next one loads
  }
  EXPECT_EQ(seen, GetParam().expected);
}

// Intervals 1 and 0 give the same sequence: an interstitial at each level end the promotion does
// not take.
INSTANTIATE_TEST_SUITE_P(AdInterval, LevelEndSequence,
                         ::testing::Values(LevelEndCase{"EverySecond", 2, "-ICI-CI"},
                                           LevelEndCase{"EveryOne", 1, "IICIICI"},
                                           LevelEndCase{"Zero", 0, "IICIICI"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Levels 2 and 3 are below the start level and show nothing, yet they bring the promotion's count
// to 2; the restart makes it 3, which equals the interval.
TEST_F(AdManagerScreensTest, RestartsShareTheCrossPromotionTurnBelowTheStartLevel) {
  Start();
  ads->ad_start_level = 5;
  ads->cross_promo_ad_interval = 3;
  ads->ShowInterstitial(2);
  ads->ShowInterstitial(3);
  EXPECT_EQ(CrossPromotions(), 0u);
  Prefs::SetInt("CurrentLevelPreference", 5);
  ads->ShowInterstitialRestart();  // third opportunity: the cross promotion's turn
  EXPECT_EQ(CrossPromotions(), 1u);
  EXPECT_TRUE(ViewGameOver::instance->crossPromotion->activeSelf());
  Frames(2);
  EXPECT_EQ(network->ShowingAd(), nullptr);
}

// The skip is not granted while the video runs but when the app resumes after it. The extra pause
// and resume at the end shows that a reward already handed over is not granted again.
TEST_F(AdManagerScreensTest, WatchedSkipVideoSkipsTheLevelOnceOnTheReturnToTheForeground) {
  Start();
  ViewGamePlay::instance->SkipLevel();
  Wait(1);
  EXPECT_TRUE(engine.applicationPaused());
  EXPECT_EQ(Count(AnalyticsEvents::level_skip), 0u);
  Wait(3);  // reward earned, closed, app resumed
  EXPECT_FALSE(engine.applicationPaused());
  EXPECT_EQ(Count(AnalyticsEvents::level_skip), 1u);
  EXPECT_FALSE(ViewGamePlay::instance->isVisible);
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  EXPECT_EQ(Count(AnalyticsEvents::level_skip), 1u);
}

TEST_F(AdManagerScreensTest, SkipVideoClosedBeforeItsRewardSkipsNothing) {
  Start();
  ViewGamePlay::instance->SkipLevel();
  Wait(1);
  // One second in, the reward has not been earned yet; the wait that follows leaves time for a
  // late grant to show up.
  EXPECT_TRUE(network->CloseShowingAd());
  Wait(4);
  EXPECT_EQ(Count(AnalyticsEvents::level_skip), 0u);
  EXPECT_FALSE(ads->isRewarded);
}

TEST_F(AdManagerScreensTest, BannerMovesTheMenusRemoveAdsButtonUpAndHidingMovesItDown) {
  Start();
  ViewMainMenu* menu = ViewMainMenu::instance.get();
  ASSERT_TRUE(menu->removeAdsButton && menu->removeAdsTargetPosition && menu->removeAdsBasePosition);
  const Vector3 up = menu->removeAdsTargetPosition->position();
  const Vector3 down = menu->removeAdsBasePosition->position();
  // If both positions had the same height, the comparisons below would pass without the button
  // moving.
  ASSERT_NE(up.y, down.y) << "the scene places the two positions apart";
  ads->ShowBanner(3);
  Wait(1);
  ASSERT_EQ(network->VisibleBanners(), 1);
  ads->HideBanner();
  EXPECT_EQ(menu->removeAdsButton->position().y, down.y);
  // The banner already exists and was only hidden, so the button is moved within this call and no
  // wait is needed.
  ads->ShowBanner(3);
  EXPECT_EQ(menu->removeAdsButton->position().y, up.y);
}

}  // namespace
}  // namespace lumen::testing
