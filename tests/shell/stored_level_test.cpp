// The stored level counter read at start-up: a number no level scene carries must not leave the
// player waiting on the loading screen.
#include <gtest/gtest.h>

#include <climits>

#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

class StoredLevelTest : public GameFixture {};

TEST_F(StoredLevelTest, OutOfRangeLevelsStartAtLevelOneWithOneError) {
  constexpr int kMaxLevel = 39;  // the main scene's last level
  const struct {
    int stored;
    int expected;
  } cases[] = {{1, 1},        {7, 7},      {kMaxLevel, kMaxLevel}, {0, 1},      {-1, 1},
               {INT_MIN, 1},  {kMaxLevel + 1, 1}, {INT_MAX, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    engine.scenes().UnloadAll();
    Frames(1);
    Prefs::SetInt(GameManager::currentLevelPreference, c.stored);
    log.Clear();
    ASSERT_TRUE(Boot());
    GameManager* gm = GameManager::instance;
    ASSERT_EQ(gm->maxLevel, kMaxLevel);
    EXPECT_EQ(gm->currentLevel, c.expected);
    EXPECT_EQ(Prefs::GetInt(GameManager::currentLevelPreference), c.expected);
    const size_t errors = c.stored == c.expected ? 0 : 1;
    EXPECT_EQ(log.Count("out of range") + log.Count("All levels are completed"), errors);
  }
}

TEST_F(StoredLevelTest, ALevelStoredAsZeroLoadsLevelOne) {
  Prefs::SetInt(GameManager::currentLevelPreference, 0);
  Prefs::SetString("PrivacyPolicy", "True");
  ASSERT_TRUE(Boot());
  GameManager::instance->LoadLevel();
  EXPECT_TRUE(WaitUntil([&] { return ActiveScene() == "Level_1"; }, 10)) << "still on " << ActiveScene();
  EXPECT_FALSE(log.Contains("cannot be loaded"));

  // Written behind the manager's back (another part of the game): the next load corrects it too.
  Prefs::SetInt(GameManager::currentLevelPreference, -3);
  GameManager::instance->LoadLevel();
  Frames(2);
  EXPECT_TRUE(WaitUntil([&] { return ActiveScene() == "Level_1" && !GameManager::instance->gameLoader->busy(); }, 10));
  EXPECT_EQ(Prefs::GetInt(GameManager::currentLevelPreference), 1);
  EXPECT_FALSE(log.Contains("Level_-3"));
}

}  // namespace
}  // namespace lumen::testing
