// A level won reaches the disk as one commit with its reward: a process killed on the complete
// screen restarts with the level still to win and nothing of its reward, never with the level
// advanced and its star lost.
#include <gtest/gtest.h>

#include "persistence/game_data.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/prefs_system.h"
#include "screens/view_game_over.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

class LevelWonTest : public GameFixture {
 public:
  // As the game runs: preferences are written at the end of every frame.
  LevelWonTest() { engine.AddSystem(std::make_unique<PrefsFlushSystem>()); }
  // What a start after a kill now would read.
  int OnDisk(const char* key, int fallback) const {
    return PrefsStore::Open(dir / "prefs.json").GetInt(key, fallback);
  }
  // A player on level 3 with 2 stars wins it; the complete screen is up.
  void WinLevelThree() {
    Prefs::SetString("PrivacyPolicy", "True");
    Prefs::SetInt(GameManager::currentLevelPreference, 3);
    Prefs::SetInt(GameData::kStarsKey, 2);
    ASSERT_TRUE(Boot());
    Wait(0.5);
    ASSERT_EQ(OnDisk(GameManager::currentLevelPreference, 0), 3);
    GameManager::instance->currentLevel = 3;
    GameManager::instance->GameOver(0);
    Wait(0.5);
    ASSERT_TRUE(ViewGameOver::instance->isVisible);
  }
};

TEST_F(LevelWonTest, TheLevelAndItsStarLandTogetherWhenTheCompleteScreenPays) {
  ASSERT_NO_FATAL_FAILURE(WinLevelThree());
  // Frames have ended since the win: before the star is paid nothing of the win is on disk.
  EXPECT_EQ(OnDisk(GameManager::currentLevelPreference, 0), 3);
  EXPECT_EQ(OnDisk(GameData::kStarsKey, 0), 2);
  Wait(1.5);
  ASSERT_TRUE(Tap("@ViewGameOver.tapToContinue")) << lastTapError;
  Wait(2.5);
  ASSERT_FALSE(ViewGameOver::instance->isVisible);
  EXPECT_EQ(OnDisk(GameManager::currentLevelPreference, 0), 4);
  EXPECT_EQ(OnDisk(GameData::kStarsKey, 0), 2 + GameData::kLevelStars);
}

TEST_F(LevelWonTest, PausingOnTheCompleteScreenSavesTheWinOnceAndForAll) {
  ASSERT_NO_FATAL_FAILURE(WinLevelThree());
  // The system may kill a paused app without another frame: the win is on disk at the pause.
  engine.SetApplicationPaused(true);
  EXPECT_EQ(OnDisk(GameManager::currentLevelPreference, 0), 4);
  EXPECT_EQ(OnDisk(GameData::kStarsKey, 0), 2 + GameData::kLevelStars);
  engine.SetApplicationPaused(false);
  Wait(1.5);
  ASSERT_TRUE(Tap("@ViewGameOver.tapToContinue")) << lastTapError;
  Wait(2.5);
  ASSERT_FALSE(ViewGameOver::instance->isVisible);
  EXPECT_EQ(OnDisk(GameData::kStarsKey, 0), 2 + GameData::kLevelStars) << "paid once";
}

}  // namespace
}  // namespace lumen::testing
