// The teaching levels' hints: shown on a first play, gone once the player does the step, and
// not shown again on the next play.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/prefs/prefs.h"
#include "puzzles/tutorial_manager.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

struct TutorialCase {
  int level;
  const char* step;  // what the player taps
  const char* key;   // the preference that records the tutorial as done
};

class LevelTutorialTest : public GameFixture, public ::testing::WithParamInterface<TutorialCase> {
 public:
  LevelTutorialTest() : GameFixture(/*seed=*/1, 180, 320, /*shippedLevels=*/true) {}

  // Through the manager: a hidden hand cannot be found by path.
  GameObject* Hand() {
    auto* m = Get<TutorialManager>(Scene() + "/Tutorial");
    return m ? m->tutorial.get() : nullptr;
  }
  std::string Scene() const { return "/Level_" + std::to_string(GetParam().level); }
  void Play() {
    GameManager::instance->PlayLevel(GetParam().level);
    ASSERT_TRUE(WaitUntil([&] { return "/" + ActiveScene() == Scene(); }, 10));
    Wait(3.5);  // the level's controls come alive a moment after it shows
  }
};

TEST_P(LevelTutorialTest, TheHintShowsUntilTheStepIsDone) {
  const TutorialCase& c = GetParam();
  Prefs::SetString("PrivacyPolicy", "True");
  ASSERT_TRUE(Boot());
  ASSERT_NO_FATAL_FAILURE(Play());
  ASSERT_TRUE(Hand());
  EXPECT_TRUE(Hand()->activeInHierarchy()) << "a first play shows the hint";
  EXPECT_NE(Prefs::GetString(c.key), "True");

  ASSERT_TRUE(Tap(Scene() + c.step)) << lastTapError;
  Frames(2);
  EXPECT_FALSE(Hand()->activeInHierarchy()) << "the hint goes once the step is done";
  EXPECT_EQ(Prefs::GetString(c.key), "True");

  ASSERT_NO_FATAL_FAILURE(Play());
  ASSERT_TRUE(Hand());
  EXPECT_FALSE(Hand()->activeInHierarchy()) << "the next play starts without the hint";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTutorialTest,
                         ::testing::Values(TutorialCase{3, "/StonePin/Key", "TutorialDonutAbsorb"},
                                           TutorialCase{4, "/FireButton", "TutorialWaterCannon"}),
                         [](const auto& info) { return "Level_" + std::to_string(info.param.level); });

}  // namespace
}  // namespace lumen::testing
