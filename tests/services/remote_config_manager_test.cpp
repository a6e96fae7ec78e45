/*
 * Runs the app's start-up one or more times on the same data dir to check how remote values reach
 * the ad manager, the review prompt and the game manager. A fetch begins once analytics is ready,
 * and its values are stored but take effect only at the following start; until then the defaults
 * apply. That is why most tests write the server values and then call Start twice. The last test
 * covers the version comparison on its own.
 */
#include "services/remote_config_manager.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/ad_network.h"
#include "platform/services/analytics_service.h"
#include "platform/services/remote_config_service.h"
#include "services/ad_manager.h"
#include "services/analytics_manager.h"
#include "services/review_prompt.h"
#include "services_fixture.h"
#include "shell/game_manager.h"

namespace lumen::testing {
namespace {

// Each Start() is one run of the app on the same data dir: a fresh engine and fresh managers.
class RemoteConfigTest : public ::testing::Test {
 public:
  RemoteConfigTest() { Log::SetConsole(false); }
  // The engine goes down while the console is still off, so anything logged during teardown stays
  // out of the test output.
  ~RemoteConfigTest() override {
    engine.reset();
    Log::SetConsole(true);
  }

  // Each call destroys the previous engine with its objects and refills the raw pointers below, so
  // a pointer copied from an earlier run must not be used afterwards. The game manager is bound
  // before the first step, and two seconds are enough for the dependency check and the fetch to
  // finish.
  void Start(DependencyStatus analytics = DependencyStatus::Available) {
    engine.reset();
    engine.emplace();
    AnalyticsSettings a;
    a.dependencyStatus = analytics;
    AnalyticsService::Install(a);
    AdNetwork::Install(AdNetworkSettings{});
    app = GameObject::Create("GameManager")->AddComponent<GameManager>();
    app->application_version = "1.2";
    ads = GameObject::Create("AdManager")->AddComponent<AdManager>();
    review = GameObject::Create("ReviewPrompt")->AddComponent<ReviewPrompt>();
    remote = GameObject::Create("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
    remote->Construct(app);
    GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    engine->StepSeconds(2);
  }
  // The simulated service takes this file as the server's answer; without it the fetch ends in an
  // error.
  void Server(const nlohmann::json& values) { data.Write("remote_config.json", values); }

  Log::Capture log;
  ServiceDataDir data;
  PrefsStore prefs;
  PrefsScope prefsScope{prefs};
  DispatchQueue queue;
  DispatchScope dispatchScope{queue};
  GameManager* app = nullptr;
  // Declared after the preference and dispatcher scopes, so it would also be destroyed before
  // them.
  std::optional<Engine> engine;
  AdManager* ads = nullptr;
  ReviewPrompt* review = nullptr;
  RemoteConfigManager* remote = nullptr;
};

TEST_F(RemoteConfigTest, FirstStartAppliesTheDefaultsAndTheFetchedValuesTakeEffectAtTheNextStart) {
  // The numbers differ from the start values, so the checks can tell a default from a fetched
  // value.
  Server({{"ad_interval", 3}, {"level_no_first_ad", 2}, {"level_no_first_banner_ad", 4}, {"start_review_level", 5},
          {"start_review_counter", 3}, {"build_version", "1.2"}});
  Start();
  EXPECT_TRUE(remote->DataLoaded);
  EXPECT_TRUE(log.Contains("RemoteConfig configured and ready!"));
  EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
  EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time "));
  EXPECT_TRUE(log.Contains("****** All Remote Data Set ******"));
  // The fetch has already succeeded, yet the defaults are still in force during this run.
  EXPECT_EQ(ads->ad_interval, AdManager::kDefaultAdInterval);
  EXPECT_EQ(ads->banner_start_level, 3);
  EXPECT_EQ(review->start_review_level, 1);

  Start();
  EXPECT_EQ(ads->ad_interval, 3);
  EXPECT_EQ(ads->ad_start_level, 2);
  EXPECT_EQ(ads->banner_start_level, 4);
  EXPECT_EQ(review->start_review_level, 5);
  EXPECT_EQ(review->start_review_counter, 3);
  EXPECT_TRUE(log.Contains("versions are equal"));
}

TEST_F(RemoteConfigTest, ServerAdIntervalThreeShowsEveryThirdLevelEnd) {
  Server({{"ad_interval", 3}});
  Start();
  Start();
  // A large interval keeps the cross promotion from taking any of the six turns counted below.
  ads->cross_promo_ad_interval = 100;
  std::string seen;
  for (int level = 2; level <= 7; ++level) {
    ads->ShowInterstitial(level);
    engine->StepFrames(2);
    // Returns whether an ad was on screen, which serves as the record of this turn.
    const bool shown = Instance<AdNetwork>::Require().CloseShowingAd();
    seen += shown ? 'I' : '-';
    // Leaves time for the next ad to load, so a missing ad means that the interval held it back.
    engine->StepSeconds(2);
  }
  // Levels 2 to 7 make six calls; the third and sixth, at levels 4 and 7, show an ad.
  EXPECT_EQ(seen, "--I--I");
}

TEST_F(RemoteConfigTest, HigherBuildVersionMarksTheAppOutdated) {
  Server({{"build_version", "1.10"}});
  Start();
  EXPECT_FALSE(app->isOlderVersion);
  Start();
  EXPECT_EQ(app->target_build_version, "1.10");
  // 1.10 is above the app's 1.2 because the second components compare as numbers: 10 is greater
  // than 2.
  EXPECT_TRUE(app->isOlderVersion);
}

TEST_F(RemoteConfigTest, UnparsableBuildVersionIsLoggedAndLaterKeysStillApply) {
  Server({{"build_version", "one point two"}, {"start_review_level", 7}});
  Start();
  Start();
  EXPECT_TRUE(log.Contains("Remote value \"build_version\" not applied: \"one point two\" is not a version number"));
  EXPECT_FALSE(app->isOlderVersion);
  // The bad version is skipped on its own; the review level from the same fetch is still applied.
  EXPECT_EQ(review->start_review_level, 7);
}

TEST_F(RemoteConfigTest, WithoutANetworkTheStartValuesStay) {
  Start();
  EXPECT_TRUE(log.Contains("Fetch encountered an error!"));
  EXPECT_TRUE(log.Contains("Fetch failed for unknown reason"));
  EXPECT_FALSE(log.Contains("--SetConfigData--"));
  EXPECT_FALSE(remote->DataLoaded);
}

TEST_F(RemoteConfigTest, ThrottledFetchIsLogged) {
  Server({{"ad_interval", 3}});
  // The minimum interval is an hour, so the second start comes too soon after the first one's
  // fetch and is refused. DataLoaded is then read from the second run's manager.
  data.Write("settings/remote_config.json", {{"minimumFetchIntervalSeconds", 3600}});
  Start();
  Start();
  EXPECT_TRUE(log.Contains("Fetch throttled until "));
  EXPECT_FALSE(remote->DataLoaded);
}

TEST_F(RemoteConfigTest, FailedDependencyCheckFetchesNothing) {
  Server({{"ad_interval", 3}});
  Start(DependencyStatus::Missing);
  EXPECT_TRUE(log.Contains("Analytics: could not resolve all dependencies: Missing"));
  // A failed dependency check means that the fetch is never begun, not that it fails.
  EXPECT_FALSE(log.Contains("--FetchDataAsync--"));
  EXPECT_FALSE(AnalyticsManager::instance->IsInitialized);
}

TEST_F(RemoteConfigTest, DefaultsComeFromTheFieldsAndKeysAreListed) {
  Start();
  // No server file is written here, so the values returned can only be the defaults taken from the
  // components' fields.
  EXPECT_EQ(remote->GetValue("ad_interval").LongValue(), AdManager::kDefaultAdInterval);
  EXPECT_EQ(remote->GetValue("build_version").StringValue(), app->target_build_version);
  remote->DisplayAllKeys();
  EXPECT_TRUE(log.Contains("--DisplayAllKeys--"));
  EXPECT_TRUE(log.Contains("key: level_no_first_banner_ad"));
}

TEST(VersionNumberTest, ComparesComponentsAsNumbersAndMissingBelowPresent) {
  // Dereferences the parse result, so it may only be given text that is a valid version.
  auto v = [](const char* s) { return *VersionNumber::Parse(s); };
  EXPECT_LT(VersionNumber::Compare(v("1.2"), v("1.10")), 0);
  // A missing component ranks below a present one, even a zero, so 1.0 is lower than 1.0.0.
  EXPECT_LT(VersionNumber::Compare(v("1.0"), v("1.0.0")), 0);
  EXPECT_EQ(VersionNumber::Compare(v("2.0.1"), v("2.0.1")), 0);
  // A single component, five components, an empty component, letters, a minus sign and empty text
  // are all refused.
  for (const char* bad : {"1", "1.2.3.4.5", "1..2", "a.b", "1.-2", ""}) EXPECT_FALSE(VersionNumber::Parse(bad)) << bad;
}

}  // namespace
}  // namespace lumen::testing
