// The three transitions under the loading screen, timed on game time: main menu to the meta
// scene, the meta scene or a level to a level, and a level back to the meta scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/services/ad.h"
#include "platform/services/ad_network.h"
#include "platform/ui/image.h"
#include "screens/view_game_play.h"
#include "screens/view_loading.h"
#include "screens/view_main_menu.h"
#include "services/ad_manager.h"
#include "shell/game_loader.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

// Fixture whose helpers walk the game through its scenes: ToMeta() boots and goes to the meta
// scene, and ToLevel() goes on from whatever scene is active. ToLevel() needs a booted game, as it
// calls GameManager::instance.
class SceneFlowTest : public GameFixture {
 public:
  // True for a scene that is loaded but not yet active, a state the transitions pass through.
  bool Loaded(const char* name) const { return Scenes().GetSceneByName(name) != nullptr; }
  // Returns void because GoogleTest's ASSERT macros leave the function with a plain return.
  void ToMeta() {
    ASSERT_TRUE(Boot());
    ViewMainMenu::instance->LoadMetaScene();
    ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Meta"; }, 10));
    Wait(1.5);  // the loading screen has finished hiding
  }
  // Handles tell two loads of the same level apart, which names cannot; 0 stands for no active
  // scene.
  int ActiveHandle() const { return Scenes().GetActiveScene() ? Scenes().GetActiveScene()->handle() : 0; }
  /// Waits until a newly loaded scene other than the main scene is active.
  bool ActivatedAfter(int old) {
    // Both conditions are needed: a new handle alone would also accept the main scene if it is
    // active between two others.
    return WaitUntil([&] { return ActiveHandle() != old && ActiveScene() != "Main"; }, 10);
  }
  void ToLevel() {
    // Taken before the load is requested, so that a reload of the same level still counts as a
    // change.
    const int old = ActiveHandle();
    GameManager::instance->LoadLevel();
    ASSERT_TRUE(ActivatedAfter(old));
    ASSERT_EQ(ActiveScene().rfind("Level_", 0), 0u);
  }
  /// Counts the restart interstitials asked for: the counters never reach their intervals.
  int RestartAsks() const { return AdManager::instance->restartCounter; }
  // Intervals of 1000 lie far beyond the few asks made here, so no ad is shown and restartCounter
  // simply adds up. Call it after Boot(), when AdManager::instance exists.
  void NeverShowAds() {
    AdManager::instance->ad_interval = 1000;
    AdManager::instance->cross_promo_ad_interval = 1000;
  }
};

TEST_F(SceneFlowTest, FirstTransitionCoversTheMetaLoadAndActivatesItLast) {
  ASSERT_TRUE(Boot());
  double loadedAt = -1;
  // Records the moment of loading, which the later checks compare with the start and with the
  // moment of activation.
  Scenes().sceneLoaded.AddListener([&](Scene* s, LoadSceneMode) {
    if (s->name() == "Meta") loadedAt = Time::timeAsDouble();
  });
  const double start = Time::timeAsDouble();
  ViewMainMenu::instance->LoadMetaScene();
  EXPECT_TRUE(ViewLoading::instance->isVisible) << "the loading screen shows at once";
  // The way from the main menu stores 4 here; the way back from a level stores 2, as checked in
  // the return test.
  EXPECT_FLOAT_EQ(Prefs::GetFloat(GameLoader::bottomButtonsAnimDelay), 4);
  // Looks at 0.95 s and 1.05 s, on either side of the menu's hiding.
  Wait(0.95);
  EXPECT_TRUE(ViewMainMenu::instance->isVisible);
  Wait(0.1);
  EXPECT_FALSE(ViewMainMenu::instance->isVisible) << "the main menu hides after 1 s";
  ASSERT_TRUE(WaitUntil([&] { return loadedAt >= 0; }, 5));
  // The load may finish only after the menu has hidden, so the player does not see the menu over
  // the new scene.
  EXPECT_GE(loadedAt - start, 1.0);
  EXPECT_NE(ActiveScene(), "Meta");
  // The scene-loaded notification starts a hide 1.2 s after loading; it ends 1 s later.
  Wait(2.1);
  EXPECT_FALSE(ViewLoading::instance->isVisible);
  EXPECT_NE(ActiveScene(), "Meta") << "only 3 s after loading does Meta become active";
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Meta"; }, 1.5));
  EXPECT_NEAR(Time::timeAsDouble() - loadedAt, 3.0, 0.05);
  EXPECT_TRUE(log.Contains("OnSceneLoaded :: Meta"));
}

TEST_F(SceneFlowTest, GoingToALevelShowsTheGameplayScreenAndUnloadsTheOldSceneFirst) {
  ToMeta();
  // Shows that the listener ran for Meta; without it, the expectations inside could be skipped
  // unnoticed.
  bool checked = false;
  Scenes().sceneUnloaded.AddListener([&](Scene* s) {
    if (s->name() != "Meta") return;
    checked = true;
    // At the moment Meta goes, the gameplay screen is already showing and level_start is already
    // logged.
    EXPECT_TRUE(ViewGamePlay::instance->isShowing);
    auto events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "level_start"), events.end());
    EXPECT_FALSE(Loaded("Level_1")) << "the level loads only after the old scene is gone";
  });
  ToLevel();
  EXPECT_TRUE(checked);
  EXPECT_EQ(ActiveScene(), "Level_1");
  EXPECT_FALSE(Loaded("Meta"));
  ASSERT_TRUE(WaitUntil([&] { return !ViewLoading::instance->isVisible; }, 4)) << "the completion routine hides it";
}

TEST_F(SceneFlowTest, AfterARestartEveryLevelLoadAsksForTheRestartInterstitialUntilHome) {
  Prefs::SetInt(GameManager::currentLevelPreference, 2);
  ToMeta();
  NeverShowAds();
  ToLevel();
  // Longer than the 2 s after which a restarted level asks, so the zero means that a first load
  // does not ask.
  Wait(2.5);
  EXPECT_EQ(RestartAsks(), 0);

  // The restart brings back Level_2 under the same name, so the handle is what shows that it was
  // loaded anew.
  const int old = ActiveHandle();
  ViewGamePlay::instance->ReloadGame();
  EXPECT_TRUE(GameManager::instance->Restarted);
  ASSERT_TRUE(ActivatedAfter(old));
  EXPECT_EQ(ActiveScene(), "Level_2") << "the same level is loaded again";
  // Looks at 1.9 s and 2.1 s after activation to pin the ask to 2 s.
  Wait(1.9);
  EXPECT_EQ(RestartAsks(), 0);
  Wait(0.2);
  EXPECT_EQ(RestartAsks(), 1) << "2 s after activation";

  // Restarted is still set, so an ordinary load asks too and the counter goes from 1 to 2.
  ToLevel();  // the next level played also asks
  Wait(2.1);
  EXPECT_EQ(RestartAsks(), 2);

  ViewGamePlay::instance->HomeButton();
  // Going home clears the flag, so the level loaded afterwards leaves the counter at 2.
  EXPECT_FALSE(GameManager::instance->Restarted);
  EXPECT_TRUE(GameManager::instance->IsLevelQuit);
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Meta" && !Loaded("Level_2"); }, 6));
  ToLevel();
  Wait(2.1);
  EXPECT_EQ(RestartAsks(), 2);
}

// Level loads hold the cover only while it shows something: a restart swaps the level under a
// bare cover (no title to announce what the player just saw), a new level shows the title before
// the old scene goes. The house transitions keep their full cover (the tests above).
TEST_F(SceneFlowTest, ARestartCoversOnlyTheSwapAndANewLevelShowsItsTitleFirst) {
  Prefs::SetInt(GameManager::currentLevelPreference, 2);
  ToMeta();
  ToLevel();
  ViewLoading* loading = ViewLoading::instance;
  // The cover of the first level load has to be gone, or the restart's cover could not be told
  // from it.
  ASSERT_TRUE(WaitUntil([&] { return !loading->isVisible; }, 3));
  auto titleAlpha = [&] { return loading->title->color.a; };

  // Updated inside the wait's condition, so it holds the title's peak over the whole restart and
  // would catch a brief flash that a check at the end would miss.
  float brightest = 0;
  double unloadedAt = -1;
  const double tap = Time::timeAsDouble();
  ListenerId unloaded = Scenes().sceneUnloaded.AddListener([&](Scene*) { unloadedAt = Time::timeAsDouble(); });
  ViewGamePlay::instance->ReloadGame();
  EXPECT_TRUE(loading->isVisible) << "the cover is up at once";
  ASSERT_TRUE(WaitUntil([&] {
    brightest = std::max(brightest, titleAlpha());
    return ActiveScene() == "Level_2" && !loading->isVisible;
  }, 1.0)) << "the restarted level is the player's again within a second";
  EXPECT_EQ(brightest, 0) << "a restart shows no title";
  EXPECT_LT(unloadedAt - tap, 0.1) << "the old level goes as soon as the cover is drawn";

  unloadedAt = -1;
  // Starts at 0, so the check for full opacity also fails if no unload is reported.
  float titleAtUnload = 0;
  // Swaps listeners: the restart needed the time of the unload, while the new level needs the
  // title's opacity at that instant.
  Scenes().sceneUnloaded.RemoveListener(unloaded);
  unloaded = Scenes().sceneUnloaded.AddListener([&](Scene*) { titleAtUnload = titleAlpha(); });
  GameManager::instance->LoadLevel(3);
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Level_3" && !loading->isVisible; }, 1.5));
  EXPECT_FLOAT_EQ(titleAtUnload, 1) << "the title is in full view before the old level goes";
  // The listener holds references to locals of this test, so it is removed before they go out of
  // scope.
  Scenes().sceneUnloaded.RemoveListener(unloaded);
}

TEST_F(SceneFlowTest, ReturningActivatesTheMetaSceneBeforeTheLevelUnloads) {
  ToMeta();
  ToLevel();
  bool checked = false;
  Scenes().sceneUnloaded.AddListener([&](Scene* s) {
    if (s->name() != "Level_1") return;
    checked = true;
    // The opposite order to going to a level: the meta scene is already active while the level is
    // still being unloaded.
    EXPECT_EQ(ActiveScene(), "Meta");
    EXPECT_FLOAT_EQ(Prefs::GetFloat(GameLoader::bottomButtonsAnimDelay), 2);
  });
  GameManager::instance->GoToHome();
  ASSERT_TRUE(WaitUntil([&] { return checked; }, 6));
  EXPECT_FALSE(ViewGamePlay::instance->isVisible);
  Wait(1.1 + 1.0);
  EXPECT_FALSE(ViewLoading::instance->isVisible);
}

TEST_F(SceneFlowTest, ATransitionAskedForWhileOneRunsIsIgnored) {
  ToMeta();
  ToLevel();
  // Empties the log so that the counts below cover this transition alone.
  log.Clear();
  GameManager::instance->GoToHome();
  Wait(0.5);
  // The first transition is still running after 0.5 s, so this call and the LoadLevel() below it
  // are both refused, giving the count of 2.
  GameManager::instance->GoToHome();  // a second leave during the first
  GameManager::instance->LoadLevel();
  EXPECT_EQ(log.Count("ignored, a scene transition is already running"), 2u);
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Meta" && !Loaded("Level_1"); }, 6));
  Wait(2);
  // One load of Meta shows that the refused requests were dropped and not queued for later.
  EXPECT_EQ(log.Count("OnSceneLoaded :: Meta"), 1u);
  // The OnSceneLoaded line is itself logged as an error, hence 1 and not 0.
  EXPECT_EQ(log.Errors().size(), 1u) << "only the meta scene's own load line";
  ToLevel();  // the next transition runs again
  EXPECT_EQ(ActiveScene(), "Level_1");
}

TEST_F(SceneFlowTest, TheBannerComesUpWithLevelLoadsOnly) {
  Prefs::SetInt(GameManager::currentLevelPreference, 4);  // past the banner's first level
  ToMeta();
  Wait(2);
  EXPECT_EQ(AdManager::instance->bannerView, nullptr) << "loading the meta scene asks for none";
  EXPECT_EQ(Instance<AdNetwork>::Require().VisibleBanners(), 0);
  ToLevel();
  Wait(2);
  ASSERT_NE(AdManager::instance->bannerView, nullptr);
  EXPECT_EQ(Instance<AdNetwork>::Require().VisibleBanners(), 1);
  ViewGamePlay::instance->HomeButton();
  // Checked without a wait: the banner goes in the HomeButton() call itself, before the level has
  // unloaded.
  EXPECT_EQ(Instance<AdNetwork>::Require().VisibleBanners(), 0);
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Meta" && !Loaded("Level_4"); }, 6));
  Wait(2);
  EXPECT_EQ(Instance<AdNetwork>::Require().VisibleBanners(), 0) << "the return to the meta scene brings none back";
}

TEST_F(SceneFlowTest, ARestartedLevelShowsTheRestartInterstitialOrSaysWhyNot) {
  Prefs::SetInt(GameManager::currentLevelPreference, 2);
  ToMeta();
  // An interval of 1 lets the first ask after a restart show the ad, while 1000 keeps the
  // cross-promotion from taking its turn.
  AdManager::instance->ad_interval = 1;
  AdManager::instance->cross_promo_ad_interval = 1000;
  ToLevel();
  Wait(2.5);
  EXPECT_TRUE(log.Contains("Restart Interstitial --> OnAdLoaded"));
  ViewGamePlay::instance->ReloadGame();
  ASSERT_TRUE(WaitUntil([&] { return Instance<AdNetwork>::Require().ShowingAd() != nullptr; }, 8));
  EXPECT_EQ(Instance<AdNetwork>::Require().ShowingAd()->unitId(), "lumen-interstitial-restart");
  // The ad closes without a tap; the next restart has to wait for that.
  ASSERT_TRUE(WaitUntil([&] { return Instance<AdNetwork>::Require().ShowingAd() == nullptr; }, 10)) << "the ad closes";

  // Drops the loaded ad, so the next ask finds none, logs that and requests a replacement.
  AdManager::instance->restartInterstitial.reset();
  ViewGamePlay::instance->ReloadGame();
  ASSERT_TRUE(WaitUntil([&] { return log.Contains("Restart Interstitial is null"); }, 8));
  EXPECT_EQ(Instance<AdNetwork>::Require().ShowingAd(), nullptr);
  EXPECT_NE(AdManager::instance->restartInterstitial, nullptr) << "a new one is asked for";
  ViewGamePlay::instance->ReloadGame();
  // Either result is accepted, because the replacement may or may not have finished loading when
  // this restart asks.
  ASSERT_TRUE(WaitUntil([&] { return Instance<AdNetwork>::Require().ShowingAd() != nullptr ||
                                     log.Contains("Restart Interstitial Ad is not loaded"); }, 8));
}

}  // namespace
}  // namespace lumen::testing
