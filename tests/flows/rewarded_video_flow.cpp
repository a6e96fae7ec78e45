// Rewarded videos: each is watched to its end (the simulated network plays 15 s), and the grant
// comes when the app is back in the foreground. The skip video wins the level at once (and
// skips the level-end interstitial), the double-coin video pays 500 coins on the complete
// screen, the decoration video gives its look, and the free-bear video brings the bear and a
// star.
#include "flows/flow.h"
#include "persistence/game_data.h"
#include "persistence/task_type.h"

namespace lumen::testing {
namespace {

class RewardedVideoFlow : public Flow {};

constexpr const char* kWatch = "wait 15.5\n";  // the whole video, then back in the foreground

TEST_F(RewardedVideoFlow, SkipTheLevelThenDoubleTheCoins) {
  SeedPlayer(4, 5);
  Walk(std::string(kIntoTheHouse) + kPlayFromTheHouse + R"(# from level 4 the skip button slides in ten seconds into the level
expect scene = Level_4
wait-until tappable /ViewGamePlay/UICanvas/ViewContent/SkipSlot/skipVideo 12
tap /ViewGamePlay/UICanvas/ViewContent/SkipSlot/skipVideo
expect field @GameManager.IsLevelSkipped = true
expect field @ViewGameOver.isVisible = false
)" + kWatch + R"(# granted on the return: the level counts as won, without an interstitial
wait-until field @ViewGameOver.isVisible true 5
expect log 12 = OnApplicationPause, rewardType :: SkipVideo
expect log 30 = "event :: level_skip, param :: level_id, value :: 4"
expect pref CurrentLevelPreference = 5
expect text /ViewGameOver/UICanvas/ViewContent/Panel/levelNumber = "Level 4 Completed"
expect field @AdManager.gameOverCounter = 0
# the double-coin video on the complete screen
expect pref TotalCoin = <absent>
wait-until tappable /ViewGameOver/UICanvas/ViewContent/DoubleCoinButton 5
tap /ViewGameOver/UICanvas/ViewContent/DoubleCoinButton
expect pref TotalCoin = <absent>
)" + kWatch + R"(wait-until active /ViewGameOver/UICanvas/ViewContent/RewardedPopup 5
expect pref TotalCoin = 500
expect log 12 = OnApplicationPause, rewardType :: DoubleCoin
# the level's stars are paid as after any win
wait-until tappable @ViewGameOver.tapToContinue 5
tap @ViewGameOver.tapToContinue
wait-until scene Meta 20
expect pref stars = )" + std::to_string(5 + GameData::kLevelStars) + R"(
expect pref TotalCoin = 500
)");
}

// A video cut short grants nothing; the next one watched to the end does, once.
TEST_F(RewardedVideoFlow, AVideoClosedEarlyGrantsNothing) {
  SeedPlayer(4, 5);
  Walk(std::string(kIntoTheHouse) + kPlayFromTheHouse + R"(wait-until tappable /ViewGamePlay/UICanvas/ViewContent/SkipSlot/skipVideo 12
tap /ViewGamePlay/UICanvas/ViewContent/SkipSlot/skipVideo
wait 2
ad close
wait 2
expect field @ViewGameOver.isVisible = false
expect field @ViewGamePlay.isVisible = true
expect pref CurrentLevelPreference = 4
)");
  EXPECT_EQ(log.find("rewardType :: SkipVideo"), std::string::npos) << Report();
}

// The decoration video: the bed's third look is a video's; watched, it is the bed's look and
// costs the sub-task's stars like any other.
TEST_F(RewardedVideoFlow, TheVideoLookOfADecoration) {
  SeedPlayer(3, 5);
  Walk(std::string(kIntoTheHouse) + DecorateFirstRow(3) + "expect pref stars = 5\n" + kWatch + R"(wait 1
expect log 20 = OnApplicationPause, rewardType :: DecoItem
expect save bedroom_decor_data.json decor_data = [{"key":"bed","subTasks":[{"decor_id":3,"key":"bed"}]}]
expect pref stars = 3
wait-until active /bedroom/unlocked/bed/looks/bedroom_bed_new_3_anim 600
expect active /bedroom/unlocked/bed/old = false
)");
}

// The free-bear video of a watch-video task (the shipped catalogues have none: the player here
// holds one as assigned): watched, the task list closes and the bear flies a star in.
TEST_F(RewardedVideoFlow, TheFreeBear) {
  SeedPlayer(3, 5);
  WriteRecord("assigned_task_data.json",
              {{"assigned_task_data",
                {{{"key", "free_bear"}, {"desc", "Watch a video for a free star"}, {"eventDesc", ""},
                  {"type", static_cast<int>(TaskType::WatchVideo)},
                  {"subTasks", {{{"key", "bear"}, {"stars", 0}, {"gems", 0}, {"optionsTypes", ""}, {"id", 99}}}}}}}});
  Walk(std::string(kIntoTheHouse) + R"(tap /MetaUI/UICanvas/BottomPanel/TaskBookHolder/TaskBookBtn
wait-until tappable /MetaUI/UICanvas/TaskPanel/Card/List/Content/WatchVideoItem/Action 600
tap /MetaUI/UICanvas/TaskPanel/Card/List/Content/WatchVideoItem/Action
expect active /MetaUI/PopupCanvas/FreeBearScreen = false
)" + kWatch + R"(expect log 12 = OnApplicationPause, rewardType :: FreeBear
expect active /MetaUI/UICanvas/TaskPanel = false
expect active /MetaUI/PopupCanvas/FreeBearScreen = true
expect pref stars = 5
# two seconds on, the bear flies into the star counter with its star
wait 4
expect pref stars = 6
expect text /MetaUI/UICanvas/HUDPanel/Stars/StarTxt = 6
expect active /MetaUI/PopupCanvas/FreeBearScreen = false
)");
}

}  // namespace
}  // namespace lumen::testing
