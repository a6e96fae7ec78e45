// The gameplay HUD and the level complete screen over a running level.
#include <gtest/gtest.h>

#include "persistence/game_data.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "puzzles/candy_machine.h"
#include "screens/view_game_over.h"
#include "screens/view_game_play.h"
#include "services/ad_manager.h"
#include "persistence/coin_manager.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

// Checks the gameplay HUD and the level complete screen: the skip button's timing, the rewards
// paid, and the return to the meta scene or the next level. StartLevel is the short way in,
// showing the HUD directly, while WinLevel goes through the meta scene and a loaded level for
// tests that depend on scene changes. Tests then end the level or show the complete screen, and
// compare labels with the stored stars, gems and coins. Many waits are placed just before or just
// after a timed step, so changing an animation's length means changing them too.
class LevelScreensTest : public GameFixture {
 public:
  // An x of -500 is the button's waiting place and 0 is where its slide ends.
  Vector2 SkipPosition() { return ViewGamePlay::instance->skipVideo->anchoredPosition(); }
  // Sets currentLevel by hand and shows the HUD without calling LoadLevel. Preferences a test
  // needs at start-up must be set before this call, because it boots the game.
  void StartLevel(int n) {
    Prefs::SetInt(GameManager::currentLevelPreference, n);
    Prefs::SetString("PrivacyPolicy", "True");
    ASSERT_TRUE(Boot());
    GameManager::instance->currentLevel = n;
    ViewGamePlay::instance->Show();
  }
  // Plays into level `n` the way a player gets there and wins it: the complete screen is up.
  void WinLevel(int n) {
    Prefs::SetString("PrivacyPolicy", "True");
    ASSERT_TRUE(Boot());
    // Going through the meta scene first gives the level the same scene history as in play, which
    // the tests that later return to Meta rely on.
    GameManager::instance->LoadMetaGame();
    ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Meta"; }, 10));
    // LoadLevel is called without a number below, so this preference is what selects level n.
    Prefs::SetInt(GameManager::currentLevelPreference, n);
    GameManager::instance->LoadLevel();
    const std::string level = "Level_" + std::to_string(n);
    ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == level; }, 10));
    Wait(2.5);  // the loading screen has hidden
    GameManager::instance->GameOver(0);
    Wait(0.1);
    ASSERT_TRUE(ViewGameOver::instance->isVisible);
  }
  // The double-coin video asked for on the complete screen, watched to its reward: the ad
  // manager grants it when the app is back in front.
  void WatchDoubleCoinVideo() {
    ViewGameOver::instance->DoubleCoinClicked();
    // Marks the video as watched to its reward without playing one. The pause and resume that
    // follow bring the app back in front, which is when the reward is granted.
    AdManager::instance->isRewarded = true;
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
  }
  // Counts copies instead of answering yes or no, so a scene loaded twice shows up as 2.
  int Loaded(const std::string& name) const {
    int n = 0;
    for (const auto& s : Scenes().loadedScenes())
      if (s->name() == name) ++n;
    return n;
  }
};

TEST_F(LevelScreensTest, TheSkipButtonSlidesInTenSecondsIntoLevelFourAndNeverOnLevelOne) {
  StartLevel(4);
  // The two waits bracket the slide: nothing has moved at 9.9 s, and by 11.1 s the button has
  // arrived.
  Wait(9.9);
  EXPECT_FLOAT_EQ(SkipPosition().x, -500);
  Wait(1.2);
  EXPECT_FLOAT_EQ(SkipPosition().x, 0);
  EXPECT_EQ(TextOf("@ViewGamePlay.levelNumber"), "LEVEL 4");
  EXPECT_TRUE(ViewGamePlay::instance->home->IsInteractable());
}

// The slide-in of the showing before a restart must not bring the button in early.
TEST_F(LevelScreensTest, AfterARestartTheSkipButtonWaitsItsTenSecondsAgain) {
  StartLevel(4);
  Wait(6);
  ViewGamePlay::instance->Show();  // as a restart shows the screen again
  // A timer left from the first showing would fire 4 s after the second one, at its own 10 s mark.
  // Looking at 5 s catches that, and the next wait reaches 11.2 s, when the new slide has ended.
  Wait(5);
  EXPECT_FLOAT_EQ(SkipPosition().x, -500) << "5 s into the restarted level";
  Wait(6.2);
  EXPECT_FLOAT_EQ(SkipPosition().x, 0);
}

TEST_F(LevelScreensTest, LevelOneKeepsHomeAndRestartLockedAndLogsItsFirstStart) {
  StartLevel(1);
  // Longer than the 11.1 s in which the button has arrived on level 4, so a slide on level 1 would
  // have been seen.
  Wait(12);
  EXPECT_FLOAT_EQ(SkipPosition().x, -500);
  EXPECT_FALSE(ViewGamePlay::instance->home->IsInteractable());
  EXPECT_FALSE(ViewGamePlay::instance->restart->IsInteractable());
  auto e = Events();
  EXPECT_NE(std::find(e.begin(), e.end(), "first_level_start"), e.end());
  EXPECT_NE(std::find(e.begin(), e.end(), "level_start"), e.end());
}

TEST_F(LevelScreensTest, CollectedCuttersShowFilledAtEveryLevelStart) {
  // Stored before the boot, as progress from an earlier run would be. A count of 2 fills the first
  // two slots and leaves the third empty.
  Prefs::SetInt(GameManager::totalCutterDetectedPreference, 2);
  StartLevel(2);
  const auto& slots = ViewGamePlay::instance->filledCutters;
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_TRUE(slots[0]->enabled());
  EXPECT_TRUE(slots[1]->enabled());
  EXPECT_FALSE(slots[2]->enabled());
}

TEST_F(LevelScreensTest, ASkippedLevelCountsAsWonWithoutTheInterstitial) {
  StartLevel(5);
  GameManager::instance->IsLevelSkipped = true;
  // The counter is compared before and after because a skipped level must not use up a turn
  // towards the next interstitial.
  const int before = AdManager::instance->gameOverCounter;
  ViewGamePlay::instance->SkipReward();
  EXPECT_FALSE(ViewGamePlay::instance->isShowing);
  Wait(0.1);
  EXPECT_TRUE(ViewGameOver::instance->isVisible);
  EXPECT_EQ(AdManager::instance->gameOverCounter, before);
  auto e = Events();
  auto skip = std::find(e.begin(), e.end(), "level_skip");
  ASSERT_NE(skip, e.end());
  // The search starts at the skip event, so a level_end logged only before it does not count.
  EXPECT_NE(std::find(skip, e.end(), "level_end"), e.end());
}

TEST_F(LevelScreensTest, TheCrossPromotionPanelTakesTheInterstitialsTurn) {
  StartLevel(3);
  Wait(1.1);  // the loading screen's start-up hide
  // With an interval of 1 the panel's turn comes at the very first finished level.
  AdManager::instance->cross_promo_ad_interval = 1;
  GameManager::instance->GameOver(0);
  Wait(0.1);
  GameObject* panel = ViewGameOver::instance->crossPromotion.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeSelf());
  ASSERT_TRUE(Tap("@ViewGameOver.crossPromotion/Panel/CloseButton")) << lastTapError;
  EXPECT_FALSE(panel->activeSelf());
}

// One combination of festival flags and what the complete screen must do with it. The offer
// triples the reward: steps of 5 in 45..70 become steps of 15 in 135..210.
struct FestivalCase {
  friend void PrintTo(const FestivalCase& c, std::ostream* os) {
    *os << "start " << c.start << " lock " << c.lock << " offer " << c.offer;
  }
  int start, lock, offer;
  bool counterShown, gemsCredited;
  int step, lo, hi;  // gem reward: a multiple of `step` in lo..hi
};

class FestivalFlags : public LevelScreensTest, public ::testing::WithParamInterface<FestivalCase> {};

TEST_P(FestivalFlags, DecideTheGemCounterAndTheGemFlight) {
  const FestivalCase c = GetParam();
  Prefs::SetInt("diwali_event_start", c.start);
  Prefs::SetInt("diwali_event_lock", c.lock);
  Prefs::SetInt("event_offer", c.offer);
  // Starting from 100 gems separates a credited reward from an untouched balance, and shows that
  // the reward is added to what was there.
  Prefs::SetInt("gems", 100);
  StartLevel(3);
  ViewGameOver* over = ViewGameOver::instance;
  over->Hide();  // rolls the reward with the flags above
  GameManager::instance->GameOver(0);
  Wait(0.1);
  ASSERT_TRUE(over->isVisible);
  // Read before the screen is left, since hiding it rolls a new reward and the credit could no
  // longer be compared.
  const int reward = over->gemsReward;
  EXPECT_EQ(reward % c.step, 0);
  EXPECT_GE(reward, c.lo);
  EXPECT_LE(reward, c.hi);
  EXPECT_EQ(over->hudGems->activeSelf(), c.counterShown);
  EXPECT_EQ(over->centerGems->activeSelf(), c.counterShown);
  Wait(1.5);  // the move of the home button ends and the bear has grown
  ASSERT_TRUE(Tap("@ViewGameOver.tapToContinue")) << lastTapError;
  // Late enough for the star and gems to have landed, yet before the automatic return about 2 s
  // after the tap.
  Wait(1.6);
  EXPECT_EQ(Prefs::GetInt("gems"), c.gemsCredited ? 100 + reward : 100);
  EXPECT_EQ(Prefs::GetInt("stars"), GameData::kLevelStars) << "the stars land with the bear";
}

INSTANTIATE_TEST_SUITE_P(Table, FestivalFlags,
                         ::testing::Values(FestivalCase{1, 1, 0, true, true, 5, 45, 70},
                                           FestivalCase{1, 0, 0, false, false, 5, 45, 70},
                                           // an ended festival pays no more gems
                                           FestivalCase{0, 1, 0, false, false, 5, 45, 70},
                                           FestivalCase{1, 1, 1, true, true, 15, 135, 210}),
                         [](const ::testing::TestParamInfo<FestivalCase>& i) {
                           const FestivalCase& c = i.param;
                           // Gives names such as Start1Lock1Offer0, which stay unique only while
                           // no two rows share all three flags.
                           return "Start" + std::to_string(c.start) + "Lock" + std::to_string(c.lock) + "Offer" +
                                  std::to_string(c.offer);
                         });

TEST_F(LevelScreensTest, TheCompleteScreenReturnsToTheMetaSceneOneSecondAfterTheStarLands) {
  StartLevel(3);
  // The screen reports the level before currentLevel, so 4 here reads as "Level 3 Completed".
  GameManager::instance->currentLevel = 4;  // as GameOver leaves it before the screen shows
  ViewGameOver::instance->Show();
  EXPECT_EQ(TextOf("@ViewGameOver.stars"), "0") << "no stars stored reads as 0";
  EXPECT_EQ(TextOf("@ViewGameOver.levelNumber"), "Level 3 Completed");
  Wait(1.5);
  ASSERT_TRUE(Tap("@ViewGameOver.tapToContinue")) << lastTapError;
  // The star has landed by 1.1 s and the screen is still up. One more second takes it past the
  // automatic return.
  Wait(1.1);
  EXPECT_EQ(TextOf("@ViewGameOver.stars"), std::to_string(GameData::kLevelStars));
  EXPECT_TRUE(ViewGameOver::instance->isVisible);
  Wait(1.0);
  EXPECT_FALSE(ViewGameOver::instance->isVisible);
  EXPECT_FALSE(GameManager::instance->isGameOver);
}

TEST_F(LevelScreensTest, ADoubleCoinVideoPaysFiveHundredOnce) {
  StartLevel(3);
  ViewGameOver::instance->Show();
  WatchDoubleCoinVideo();
  EXPECT_EQ(CoinManager::instance->GetScore(), 500);
  EXPECT_TRUE(ViewGameOver::instance->RewardedPopup->activeSelf());
  // A second trip to the background with no new video must find nothing left to grant.
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  EXPECT_EQ(CoinManager::instance->GetScore(), 500) << "granted once";
  // AddBonusCoin looks at the kind of reward, so calling it for a skip video leaves the wallet
  // alone.
  AdManager::instance->rewardType = VideoRewardType::SkipVideo;
  ViewGameOver::instance->AddBonusCoin();
  EXPECT_EQ(CoinManager::instance->GetScore(), 500) << "other rewards are not coins";
}

// Each showing's labels tell what that level paid: neither the video bonus nor the candy coins
// carry over to a later level's screen.
TEST_F(LevelScreensTest, TheCompleteScreensLabelsShowOnlyWhatThisLevelPaid) {
  StartLevel(5);
  ViewGameOver* over = ViewGameOver::instance;
  // A candy machine present in the scene is what makes the next showing read "+100".
  GameObject* machine = GameObject::Create("Machine");
  machine->AddComponent<CandyMachine>();
  GameManager::instance->currentLevel = 6;
  over->Show();
  EXPECT_EQ(TextOf("@ViewGameOver.currentLevelScore"), "+100");
  WatchDoubleCoinVideo();
  EXPECT_TRUE(over->RewardedPopup->activeSelf());
  over->Hide();
  Destroy(machine);
  // Lets a frame pass so that the machine is gone before the next showing looks for one.
  Frames(1);

  GameManager::instance->currentLevel = 7;
  over->Show();
  EXPECT_FALSE(over->RewardedPopup->activeSelf()) << "no video was watched for level 6";
  EXPECT_EQ(TextOf("@ViewGameOver.currentLevelScore"), "") << "level 6 has no candy machine";
}

// The bear's flight ends in an automatic return; a tap on Home before that must not start a
// second one.
TEST_F(LevelScreensTest, TapToContinueThenHomeReturnsToTheMetaSceneOnce) {
  WinLevel(3);
  Wait(1.4);
  ASSERT_TRUE(Tap("@ViewGameOver.tapToContinue")) << lastTapError;
  Wait(1.5);  // the star has landed; the automatic return is 0.5 s away
  // WinLevel has already loaded Meta once, so the log is emptied to count only loads caused by
  // leaving the screen.
  log.Clear();
  ASSERT_TRUE(Tap("@ViewGameOver.homeButton")) << lastTapError;
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Meta" && Loaded("Level_3") == 0; }, 10));
  // Outlasts the 0.5 s that remained before the automatic return, so a second load would have
  // happened by now.
  Wait(3);
  EXPECT_EQ(log.Count("OnSceneLoaded :: Meta"), 1u);
  EXPECT_EQ(Loaded("Meta"), 1);
  // Leaving out the first letter matches both "Unload" and "unload" in an error text.
  for (const std::string& e : log.Errors()) EXPECT_EQ(e.find("nload"), std::string::npos) << e;
  EXPECT_EQ(Prefs::GetInt("stars"), GameData::kLevelStars);
}

struct EarlyLeaveCase {
  friend void PrintTo(const EarlyLeaveCase& c, std::ostream* os) { *os << c.button; }
  const char* button;
  const char* nextScene;
};

class EarlyLeave : public LevelScreensTest, public ::testing::WithParamInterface<EarlyLeaveCase> {};

// Whatever leaves the complete screen pays the won level's star and gems, once.
TEST_P(EarlyLeave, PaysTheStarAndTheGemsOnceBeforeTheFlightsEnd) {
  Prefs::SetInt("diwali_event_lock", 1);
  Prefs::SetInt("gems", 100);
  WinLevel(3);
  // Kept before the tap because leaving hides the screen, and hiding it rolls the reward again.
  const int reward = ViewGameOver::instance->gemsReward;
  ASSERT_TRUE(Tap(GetParam().button)) << lastTapError;
  EXPECT_FALSE(ViewGameOver::instance->isVisible);
  // Checked with no wait after the tap: the payment must be made on leaving, not when a flight
  // ends or a scene loads.
  EXPECT_EQ(Prefs::GetInt("stars"), GameData::kLevelStars);
  EXPECT_EQ(Prefs::GetInt("gems"), 100 + reward);
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == GetParam().nextScene; }, 10));
  // Outlasts the star's flight and the automatic return, either of which could pay a second time.
  Wait(4);
  EXPECT_EQ(Prefs::GetInt("stars"), GameData::kLevelStars);
  EXPECT_EQ(Prefs::GetInt("gems"), 100 + reward);
}

INSTANTIATE_TEST_SUITE_P(Table, EarlyLeave,
                         ::testing::Values(EarlyLeaveCase{"@ViewGameOver.homeButton", "Meta"},
                                           EarlyLeaveCase{"@ViewGameOver.nextButton", "Level_4"}),
                         [](const ::testing::TestParamInfo<EarlyLeaveCase>& i) {
                           // The names follow the order of the rows above, with index 0 as Home
                           // and anything else as Next. A new or moved row needs a change here
                           // too.
                           return i.index == 0 ? std::string("Home") : std::string("Next");
                         });

// The main camera belongs to the main scene, which stays loaded after the level it served.
TEST_F(LevelScreensTest, TheLevelsInterfaceLayerIsDrawnAgainAfterTheCompleteScreen) {
  constexpr int kUILayer = 5;
  WinLevel(3);
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_FALSE(Camera::main()->Sees(kUILayer)) << "hidden behind the complete screen";
  ASSERT_TRUE(Tap("@ViewGameOver.homeButton")) << lastTapError;
  // Checked before any scene has had time to change, so it is leaving the screen that brings the
  // layer back, not the next level's load.
  EXPECT_TRUE(Camera::main()->Sees(kUILayer));
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Meta" && Loaded("Level_3") == 0; }, 10));
  Prefs::SetInt(GameManager::currentLevelPreference, 4);
  GameManager::instance->LoadLevel();
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Level_4"; }, 10));
  EXPECT_TRUE(Camera::main()->Sees(kUILayer));
}

// The video pays when the app comes back to the foreground after it, and only that once.
TEST_F(LevelScreensTest, ADoubleCoinVideoWatchedOnTheCompleteScreenPaysOnceOnTheReturn) {
  WinLevel(3);
  // Coins may already be in the wallet after the win, so the checks compare with this amount
  // instead of 0.
  const int64_t before = CoinManager::instance->GetScore();
  ASSERT_TRUE(Tap("/ViewGameOver/UICanvas/ViewContent/DoubleCoinButton")) << lastTapError;
  // Unlike WatchDoubleCoinVideo, this lets the video run by itself. The app counts as paused while
  // it plays, and nothing may be paid until it resumes.
  ASSERT_TRUE(WaitUntil([&] { return engine.applicationPaused(); }, 2)) << "the video is up";
  EXPECT_EQ(CoinManager::instance->GetScore(), before);
  ASSERT_TRUE(WaitUntil([&] { return !engine.applicationPaused(); }, 30)) << "the video ends";
  Frames(1);
  EXPECT_EQ(CoinManager::instance->GetScore(), before + 500);
  EXPECT_TRUE(ViewGameOver::instance->RewardedPopup->activeSelf());
  // Goes to the background and back once more without a video, and the balance must stay at one
  // bonus of 500.
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  Frames(2);
  EXPECT_EQ(CoinManager::instance->GetScore(), before + 500);
}

}  // namespace
}  // namespace lumen::testing
