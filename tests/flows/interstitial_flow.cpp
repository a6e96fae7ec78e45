// Interstitials and their rules, over one session with the shipped tuning (every second
// opportunity, the cross promotion every third, from level 1): level ends, restarts and a
// return home from a level each have their placement; none shows below the first ad level; a
// player who bought no-ads sees none at all. (A skipped level has none: the rewarded videos'
// flow.)
#include "flows/flow.h"

namespace lumen::testing {
namespace {

class InterstitialFlow : public Flow {};

constexpr const char* kNext = R"(wait-until tappable /ViewGameOver/UICanvas/ViewContent/nextButton 10
tap /ViewGameOver/UICanvas/ViewContent/nextButton
wait-until field @ViewGamePlay.isVisible true 20
wait-until field @ViewLoading.isVisible false 20
)";
constexpr const char* kRestart = R"(wait-until tappable /ViewGamePlay/UICanvas/ViewContent/TopBar/restart 10
tap /ViewGamePlay/UICanvas/ViewContent/TopBar/restart
wait-until field @ViewLoading.isVisible true 5
wait-until field @ViewLoading.isVisible false 20
wait-until field @ViewGamePlay.isVisible true 20
# the restart interstitial's turn comes 2 s after the level is in place
wait 2
)";

TEST_F(InterstitialFlow, LevelEndsRestartsAndTheWayHome) {
  SeedPlayer(2, 5);
  Walk(std::string(kIntoTheHouse) + kPlayFromTheHouse + Solution(2) + R"(# the first level end: nothing yet
wait 0.5
expect field @AdManager.gameOverCounter = 1
expect field @AdManager.crossPromotionCounter = 1
expect active /ViewGameOver/UICanvas/ViewContent/crossPromotion = false
)" + kNext + Solution(3) + R"(# the second: the level-end interstitial
wait 0.5
expect field @AdManager.gameOverCounter = 0
ad close
expect active /ViewGameOver/UICanvas/ViewContent/crossPromotion = false
)" + kNext + Solution(4) + R"(# the third opportunity is the cross promotion's
wait 0.5
expect field @AdManager.crossPromotionCounter = 0
expect active /ViewGameOver/UICanvas/ViewContent/crossPromotion = true
tap /ViewGameOver/UICanvas/ViewContent/crossPromotion/Panel/CloseButton
expect active /ViewGameOver/UICanvas/ViewContent/crossPromotion = false
)" + kNext + R"(# restarts count apart from level ends: the second restart has its interstitial
expect scene = Level_5
)" + kRestart + R"(expect field @AdManager.restartCounter = 1
expect field @GameManager.Restarted = true
)" + kRestart + R"(expect field @AdManager.restartCounter = 0
ad close
# leaving a level for the house: the meta interstitial once the bottom bar is in
wait-until tappable /ViewGamePlay/UICanvas/ViewContent/TopBar/home 10
tap /ViewGamePlay/UICanvas/ViewContent/TopBar/home
wait-until scene Meta 20
wait-until field @ViewLoading.isVisible false 20
wait-until tappable /MetaUI/UICanvas/BottomPanel/PlayHolder/PlayBtn 20
wait 0.5
expect log 10 = show meta interstitial
ad close
)");
}

// Counts the log lines that are exactly the level-end placement's load notice.
int LevelEndLoads(const std::string& log) {
  int n = 0;
  for (size_t at = log.find("] Interstitial --> OnAdLoaded"); at != std::string::npos;
       at = log.find("] Interstitial --> OnAdLoaded", at + 1))
    ++n;
  return n;
}

// Remote configuration moves the first level with interstitials to 5 (from the next start on):
// level ends before it count, but show nothing.
TEST_F(InterstitialFlow, NoneBeforeTheFirstAdLevel) {
  SeedPlayer(2, 5);
  Server({{"level_no_first_ad", 5}});
  Walk("wait 2\nexpect field @AdManager.ad_start_level = 1\n");
  Walk(std::string(kIntoTheHouse) + "expect field @AdManager.ad_start_level = 5\n" + kPlayFromTheHouse + Solution(2) +
       "wait 0.5\n" + kNext + Solution(3) + R"(wait 6
expect field @AdManager.gameOverCounter = 2
expect field @AdManager.crossPromotionCounter = 2
expect active /ViewGameOver/UICanvas/ViewContent/crossPromotion = false
)");
  EXPECT_EQ(LevelEndLoads(log), 1) << "only the preload: no interstitial showed\n" << Report();
}

// No-ads bought: nothing is preloaded, no interstitial counts or shows, and rewarded videos
// still play once asked for.
TEST_F(InterstitialFlow, NoAdsBoughtShowsNone) {
  SeedPlayer(2, 5);
  {
    PrefsStore prefs = Prefs();
    prefs.SetString("no_ads", "True");
    prefs.Save();
  }
  Walk(std::string(kIntoTheHouse) + kPlayFromTheHouse + Solution(2) + "wait 0.5\n" + kNext + Solution(3) + R"(wait 0.5
expect field @AdManager.gameOverCounter = 0
expect field @AdManager.crossPromotionCounter = 0
expect active /ViewGameOver/UICanvas/ViewContent/crossPromotion = false
# the first ask of a video only loads one; the next plays it
tap /ViewGameOver/UICanvas/ViewContent/DoubleCoinButton
wait 2
tap /ViewGameOver/UICanvas/ViewContent/DoubleCoinButton
wait 15.5
wait-until active /ViewGameOver/UICanvas/ViewContent/RewardedPopup 5
expect pref TotalCoin = 500
)");
  EXPECT_EQ(LevelEndLoads(log), 0) << Report();
  EXPECT_NE(log.find("RewardAd not loaded!"), std::string::npos) << Report();
}

}  // namespace
}  // namespace lumen::testing
