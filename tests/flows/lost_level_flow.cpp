// A lost level: on level 3 the honeycomb over the tree drinks every drop unless the stone
// breaks it first. Letting the water go first loses the level: the fail screen comes up, Retry
// plays the level again from its start, and played right it is won as usual.
#include "flows/flow.h"

namespace lumen::testing {
namespace {

class LostLevelFlow : public Flow {};

TEST_F(LostLevelFlow, TheFailScreenAndRetry) {
  SeedPlayer(3, 4);
  Walk(std::string(kIntoTheHouse) + kPlayFromTheHouse + R"(expect scene = Level_3
# the water first: the honeycomb soaks it all up and the level cannot be won any more
wait-until tappable /Level_3/WaterPin/Key 10
tap /Level_3/WaterPin/Key
wait-until field @ViewGameFail.isVisible true 30
expect text /ViewGameFail/UICanvas/ViewContent/Panel/Header/Label = "LEVEL FAILED"
expect text /ViewGameFail/UICanvas/ViewContent/Panel/Message = "Oh no! Try again?"
expect field @ViewGameOver.isVisible = false
expect pref CurrentLevelPreference = 3
expect pref stars = 4
# Retry: the same level from its start, under the loading screen
tap /ViewGameFail/UICanvas/ViewContent/Panel/RetryButton
expect field @ViewLoading.isVisible = true
expect field @ViewGameFail.isVisible = false
expect log 30 = "event :: level_restart, param :: level_id, value :: 3"
wait-until field @ViewLoading.isVisible false 20
expect scene = Level_3
expect field @ViewGamePlay.isVisible = true
expect field @ViewGameFail.isVisible = false
expect log 30 = "event :: level_start, param :: level_id, value :: 3"
)" + Solution(3) + R"(# this time it is won
expect field @ViewGameFail.isVisible = false
expect pref CurrentLevelPreference = 4
expect text /ViewGameOver/UICanvas/ViewContent/Panel/levelNumber = "Level 3 Completed"
)");
}

}  // namespace
}  // namespace lumen::testing
