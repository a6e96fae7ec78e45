// Losing is seen: a level that can no longer be won opens the fail screen, whose Retry plays it
// again; a level with something still to release never fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/liquid/liquid_system.h"
#include "puzzles/level_outlook.h"
#include "puzzles/water_tank.h"
#include "screens/view_game_fail.h"
#include "screens/view_game_play.h"
#include "screens/view_main_menu.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

constexpr const char* kRetry = "/ViewGameFail/UICanvas/ViewContent/Panel/RetryButton";

class GameFailTest : public GameFixture {
 public:
  GameFailTest() : GameFixture(/*seed=*/1, 180, 320, /*shippedLevels=*/true) {}

  bool Start(int level) {
    for (const char* name : {"Level_90", "Level_91"})
      engine.scenes().RegisterScene(name, std::filesystem::path(LUMEN_FIXTURES_DIR) / "fail" / (std::string(name) + ".json"));
    Prefs::SetString("PrivacyPolicy", "True");
    if (!Boot()) return false;
    if (ViewMainMenu::instance) ViewMainMenu::instance->Hide();
    GameManager::instance->LoadLevel(level);
    return InLevel(level);
  }
  bool InLevel(int level) {
    const std::string name = "Level_" + std::to_string(level);
    return WaitUntil([&] { return ActiveScene() == name && !GameManager::instance->gameLoader->busy(); }, 10);
  }
  static bool Failed() { return ViewGameFail::instance && ViewGameFail::instance->isVisible; }
  static WaterTank* Tank() {
    GameObject* tap = Scenes().GetActiveScene()->FindByPath("/" + Scenes().GetActiveScene()->name() + "/Tap");
    return tap ? tap->GetComponent<WaterTank>() : nullptr;
  }
};

struct LostCase {
  int level;
  const char* what;
  // When the level stopped being winnable: all water gone, or the tank spent over a dead pool.
  bool (*lostFrom)();
  // Seconds from then to the fail screen: water that is gone is seen at once, a pool first
  // has to come to rest.
  double within;
};

bool WaterGone() {
  WaterTank* tank = GameFailTest::Tank();
  return tank && tank->poured() >= tank->amount && LiquidSystem::For(Scenes().GetActiveScene()).liveCount() == 0;
}

bool TankSpent() {
  WaterTank* tank = GameFailTest::Tank();
  return tank && tank->poured() >= tank->amount;
}

class LostLevels : public GameFailTest, public ::testing::WithParamInterface<LostCase> {};

TEST_P(LostLevels, OpenTheFailScreenSoonAndRetryPlaysAgain) {
  const LostCase& c = GetParam();
  ASSERT_TRUE(Start(c.level));
  ASSERT_TRUE(WaitUntil(c.lostFrom, 10)) << c.what;
  EXPECT_FALSE(Failed()) << "not before the level is lost";
  const double lostAt = Time::time();
  ASSERT_TRUE(WaitUntil(Failed, c.within)) << c.what << ": no fail screen " << c.within << " s after the level was lost";
  EXPECT_LE(Time::time() - lostAt, c.within);
  EXPECT_FALSE(JudgeLevel(*Scenes().GetActiveScene()).CanStillBeWon());
  EXPECT_EQ(Prefs::GetInt(GameManager::currentLevelPreference, 1), 1) << "losing does not move the counter";
  EXPECT_FALSE(GameManager::instance->isGameOver);

  const int handle = Scenes().GetActiveScene()->handle();
  ASSERT_TRUE(Tap(kRetry)) << lastTapError;
  EXPECT_FALSE(Failed());
  ASSERT_TRUE(WaitUntil([&] { return !GameManager::instance->gameLoader->busy() && Scenes().GetActiveScene()->handle() != handle; }, 10))
      << "Retry loads the level again";
  EXPECT_EQ(ActiveScene(), "Level_" + std::to_string(c.level));
  EXPECT_TRUE(GameManager::instance->Restarted);
  const std::vector<std::string> events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "level_restart"), 1);
  ASSERT_TRUE(WaitUntil(Failed, 15)) << "the replayed level is judged again";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LostLevels,
                         ::testing::Values(LostCase{90, "water drained", WaterGone, 3},
                                           LostCase{91, "water pooled with nothing to release", TankSpent, 5}),
                         [](const auto& info) { return "Level_" + std::to_string(info.param.level); });

TEST_F(GameFailTest, TheFailScreenHidesTheLevelsHint) {
  ASSERT_TRUE(Start(90));
  GameObject* hand = Find("/Level_90/Tutorial/Hand");
  ASSERT_TRUE(hand && hand->activeInHierarchy()) << "the tutorial hand shows at the start";
  ASSERT_TRUE(WaitUntil(Failed, 15));
  EXPECT_FALSE(hand->activeInHierarchy());
}

// Waiting with every pin in place (the water held behind them), or with the sand undug, is no
// loss: the player can still release the water.
TEST_F(GameFailTest, ALevelWithSomethingStillToReleaseNeverFails) {
  for (int level : {1, 2, 3, 10}) {
    SCOPED_TRACE("Level_" + std::to_string(level));
    if (level == 1) {
      ASSERT_TRUE(Start(level));
    } else {
      GameManager::instance->LoadLevel(level);
      ASSERT_TRUE(InLevel(level));
    }
    Wait(12);
    EXPECT_FALSE(Failed());
    EXPECT_TRUE(JudgeLevel(*Scenes().GetActiveScene()).CanStillBeWon())
        << JudgeLevel(*Scenes().GetActiveScene()).Describe();
  }
}

}  // namespace
}  // namespace lumen::testing
