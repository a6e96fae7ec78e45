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

// Level 4 teaches two steps: the pin first, then the fire button. Its pin's knob sits at the
// glass's left edge, past the end of the bar, and takes a tap anywhere on it.
class WaterCannonLevelTest : public GameFixture, public ::testing::WithParamInterface<float> {
 public:
  WaterCannonLevelTest() : GameFixture(/*seed=*/1, 180, 320, /*shippedLevels=*/true) {}
  Vector3 HandAt() { return Get<TutorialManager>("/Level_4/Tutorial")->tutorial->transform()->position(); }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).xy().magnitude(); }
};

TEST_P(WaterCannonLevelTest, TheHintPointsAtThePinUntilItIsPulledThenAtTheFireButton) {
  Prefs::SetString("PrivacyPolicy", "True");
  ASSERT_TRUE(Boot());
  GameManager::instance->PlayLevel(4);
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Level_4"; }, 10));
  Wait(3.5);  // the map view is over
  const Vector3 knob = Find("/Level_4/Pin/Hint")->transform()->position();
  const Vector3 fire = Find("/Level_4/FireButton")->transform()->position();
  EXPECT_LT(Distance(HandAt(), knob), 0.6f) << "the pin comes first";

  const Vector3 pin = Find("/Level_4/Pin/Key")->transform()->position();
  const Vector3 tap = knob + Vector3{GetParam(), 0, 0};
  ASSERT_EQ(Drive("tap-world " + std::to_string(tap.x) + " " + std::to_string(tap.y)), 0) << driverOutput;
  Wait(1.2);
  EXPECT_GT(Distance(Find("/Level_4/Pin/Key")->transform()->position(), pin), 3) << "the pin is out";
  EXPECT_LT(Distance(HandAt(), fire), 0.6f) << "then the fire button";
  EXPECT_TRUE(Get<TutorialManager>("/Level_4/Tutorial")->tutorial->activeInHierarchy());
}

// Offsets from the knob's centre along the bar: the knob's outer half, its centre, its inner half.
INSTANTIATE_TEST_SUITE_P(KnobTaps, WaterCannonLevelTest, ::testing::Values(-0.3f, 0.0f, 0.3f),
                         [](const auto& info) { return std::string(info.index == 0 ? "Outer" : info.index == 1 ? "Centre" : "Inner"); });

}  // namespace
}  // namespace lumen::testing
