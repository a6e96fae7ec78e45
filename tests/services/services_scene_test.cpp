// The services as a main scene file hosts them: every component built from its registered name
// and fields, started together, and driven through a rewarded video and a cross promotion turn.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/scene.h"
#include "platform/services/ad_network.h"
#include "platform/services/analytics_service.h"
#include "platform/services/app_links.h"
#include "services/ad_manager.h"
#include "services/analytics_manager.h"
#include "services/app_open_ad_manager.h"
#include "services/cross_promotion.h"
#include "services/iap_manager.h"
#include "services/remote_config_manager.h"
#include "services/review_prompt.h"
#include "services_fixture.h"
#include "state_only_flow.h"

namespace lumen::testing {
namespace {

// The flow object is bound as GameFlow, which is how the services learn the current level 4. The
// promotion panel starts inactive, and its advert fields are given as scene paths that resolve to
// its own children.
const char* kMain = R"({"format": 1,
  "bindings": [{"type": "GameFlow", "object": "/Flow"}],
  "objects": [
  {"name": "Flow", "components": [{"type": "StateOnlyFlow", "currentLevel": 4, "application_version": "1.0"}]},
  {"name": "Services", "components": [
    {"type": "AnalyticsManager"}, {"type": "RemoteConfigManager"},
    {"type": "AdManager", "ad_interval": 1, "cross_promo_ad_interval": 2},
    {"type": "AppOpenAdManager"}, {"type": "IAPManager"},
    {"type": "ReviewPrompt", "start_review_level": 2}]},
  {"name": "CrossPromotion", "active": false,
   "components": [{"type": "CrossPromotion", "GlyphrunObj": "/CrossPromotion/GlyphrunObj",
                   "TinkerboObj": "/CrossPromotion/TinkerboObj", "PerchPotObj": "/CrossPromotion/PerchPotObj"}],
   "children": [{"name": "GlyphrunObj"}, {"name": "TinkerboObj"}, {"name": "PerchPotObj"}]}]})";

class ServicesSceneTest : public ServicesTest {
 public:
  // All files are written before the scene is loaded, because the services read their settings as
  // they start. The ads last 2 s and 1 s, which the steps in the test rely on.
  ServicesSceneTest() {
    data.Write("settings/ads.json", {{"network", {{"durations", {{"rewarded", 2}, {"interstitial", 1}}}}}});
    data.Write("settings/store.json", {{"owned", {IAPManager::EVENT_OFFER}}});
    // The server file has to exist for the fetch to succeed, and DataLoaded depends on that. Its
    // value is not checked, as it would only take effect at a later start.
    data.Write("remote_config.json", {{"start_review_counter", 2}});
    // The temporary stream is closed at the end of the statement, so the scene file is complete
    // before it is registered.
    std::ofstream(data.path / "Main.json") << kMain;
    engine.scenes().RegisterScene("Main", data.path / "Main.json");
  }
};

TEST_F(ServicesSceneTest, StartsFromTheSceneFileAndPlaysARewardedVideo) {
  ASSERT_TRUE(engine.scenes().LoadMainScene("Main"));
  // Gives the dependency check, the remote fetch, the store and the first ad load time to finish.
  engine.StepSeconds(3);
  ASSERT_NE(AdManager::instance, nullptr);
  EXPECT_EQ(AdManager::instance->ad_interval, 1);
  EXPECT_TRUE(AnalyticsManager::instance->IsInitialized);
  EXPECT_TRUE(RemoteConfigManager::instance->DataLoaded);
  // The scene's value of 2 survives the remote defaults, which are taken from the fields.
  EXPECT_EQ(ReviewPrompt::instance->start_review_level, 2);
  EXPECT_TRUE(IAPManager::instance->IsInitialized());
  EXPECT_EQ(Prefs::GetInt("event_offer"), 1) << "owned offer replayed at start";
  EXPECT_TRUE(AdManager::instance->IsRewardedAdLoaded());

  int bonus = 0;
  AdManager::instance->ShowRewardedAd(VideoRewardType::DoubleCoin, nullptr, [&] { bonus += 500; });
  // The rewarded video lasts 2 s, so it has closed and paid its bonus within these three seconds.
  engine.StepSeconds(3);
  EXPECT_EQ(bonus, 500);
  EXPECT_FALSE(AppOpenAdManager::instance->isShowingAd) << "no app-open ad over the closed video";

  auto* promo = engine.scenes().mainScene()->Find("CrossPromotion")->GetComponent<CrossPromotion>();
  ASSERT_NE(promo, nullptr);
  // The cross promotion interval is 2, so this first turn goes to the ad network.
  AdManager::instance->ShowInterstitial(3);
  engine.StepFrames(2);
  EXPECT_NE(Instance<AdNetwork>::Require().ShowingAd(), nullptr);
  // The interstitial lasts 1 s, so it is gone before the promotion panel opens.
  engine.StepSeconds(2);
  promo->Show();
  EXPECT_TRUE(promo->gameObject()->activeSelf());
  promo->PerchPotPlay_OnClick();
  EXPECT_FALSE(promo->gameObject()->activeSelf());
  // The count of 1 also shows that nothing earlier in the test had asked for a banner.
  EXPECT_EQ(Instance<AdNetwork>::Require().LoadCount("lumen-banner-bottom"), 1) << "closing asks for the banner of the bound level 4";
}

}  // namespace
}  // namespace lumen::testing
