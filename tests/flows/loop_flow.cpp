// The loop: Play on the main menu goes to the house, the house's Play starts the level on the
// counter, winning it brings the complete screen, whose tap pays the level's stars and returns
// to the house, now offering the next level. Every transition is covered by the loading screen.
#include "flows/flow.h"
#include "persistence/game_data.h"

namespace lumen::testing {
namespace {

class LoopFlow : public Flow {};

TEST_F(LoopFlow, PlayWinCollectAndBackInTheHouse) {
  constexpr int kStars = 7;
  const std::string paid = std::to_string(kStars + GameData::kLevelStars);
  SeedPlayer(2, kStars);
  Walk(std::string(R"(# the main menu's Play: the loading screen covers the way to the house
wait-until tappable @ViewMainMenu.playButton 10
tap @ViewMainMenu.playButton
expect field @ViewLoading.isVisible = true
wait-until scene Meta 20
wait-until tappable /MetaUI/UICanvas/BottomPanel/PlayHolder/PlayBtn 20
expect field @ViewLoading.isVisible = false
expect text /MetaUI/UICanvas/HUDPanel/Stars/StarTxt = 7
expect text /MetaUI/UICanvas/BottomPanel/PlayHolder/PlayBtn/LevelRow/Level = 2
# the house's Play loads level 2 under the loading screen
tap /MetaUI/UICanvas/BottomPanel/PlayHolder/PlayBtn
expect field @ViewLoading.isVisible = true
wait-until field @ViewLoading.isVisible false 20
expect scene = Level_2
expect field @ViewGamePlay.isVisible = true
expect text /ViewGamePlay/UICanvas/ViewContent/TopBar/levelNumber = "LEVEL 2"
expect log 30 = "event :: level_start, param :: level_id, value :: 2"
)") + Solution(2) + R"(# won: the counter moves on before the complete screen names the level done
expect field @ViewGamePlay.isVisible = false
expect pref CurrentLevelPreference = 3
expect text /ViewGameOver/UICanvas/ViewContent/Panel/levelNumber = "Level 2 Completed"
expect text /ViewGameOver/UICanvas/ViewContent/TopBar/StarPill/stars = 7
expect log 30 = "event :: level_end, param :: level_id, value :: 2"
expect log 20 = asked for in app reivew
# the tap: the star flies into the counter and is paid, then the way home
wait-until tappable @ViewGameOver.tapToContinue 10
tap @ViewGameOver.tapToContinue
wait-until field @ViewLoading.isVisible true 5
expect pref stars = )" + paid + R"(
expect text /ViewGameOver/UICanvas/ViewContent/TopBar/StarPill/stars = )" + paid + R"(
wait-until scene Meta 20
wait-until tappable /MetaUI/UICanvas/BottomPanel/PlayHolder/PlayBtn 20
expect field @ViewGameOver.isVisible = false
expect text /MetaUI/UICanvas/HUDPanel/Stars/StarTxt = )" + paid + R"(
expect text /MetaUI/UICanvas/BottomPanel/PlayHolder/PlayBtn/LevelRow/Level = 3
)");
  // What was paid is on disk for the next start.
  EXPECT_EQ(Prefs().GetInt("stars", 0), kStars + GameData::kLevelStars);
  EXPECT_EQ(Prefs().GetInt("CurrentLevelPreference", 0), 3);
}

// The gameplay screen's home button leaves a level unwon: the counter and the stars stay.
TEST_F(LoopFlow, HomeLeavesTheLevelUnwon) {
  SeedPlayer(2, 7);
  Walk(std::string(kIntoTheHouse) + kPlayFromTheHouse + R"(wait-until tappable /ViewGamePlay/UICanvas/ViewContent/TopBar/home 10
tap /ViewGamePlay/UICanvas/ViewContent/TopBar/home
expect field @ViewLoading.isVisible = true
expect log 30 = "event :: level_quit, param :: level_id, value :: 2"
wait-until scene Meta 20
wait-until tappable /MetaUI/UICanvas/BottomPanel/PlayHolder/PlayBtn 20
expect pref CurrentLevelPreference = 2
expect pref stars = 7
expect text /MetaUI/UICanvas/BottomPanel/PlayHolder/PlayBtn/LevelRow/Level = 2
)");
}

}  // namespace
}  // namespace lumen::testing
