// Lives refill over clock time, are spent by leaving the app in the middle of a level, and
// announce when they are full again.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/services/lives.h"
#include "screens/view_game_play.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

class LivesTest : public GameFixture {
 public:
  LivesTest() { Clock::Override(DateTime(2026, 3, 1, 12, 0, 0)); }
  ~LivesTest() override { Clock::ClearOverride(); }
  Lives lives{LivesSettings{3, 600, "Full", "Come back"}};
};

TEST_F(LivesTest, ASpentLifeComesBackAfterTheRefillPeriod) {
  EXPECT_EQ(lives.Count(), 3);
  EXPECT_TRUE(lives.ConsumeLife());
  EXPECT_TRUE(lives.ConsumeLife());
  EXPECT_EQ(lives.Count(), 1);
  EXPECT_TRUE(log.Contains("Local notification scheduled at 2026-03-01T12:20:00: Full - Come back"));
  Clock::Advance(599);
  EXPECT_EQ(lives.Count(), 1);
  EXPECT_EQ(lives.SecondsToNextLife(), 1);
  Clock::Advance(1);
  EXPECT_EQ(lives.Count(), 2);
  Clock::Advance(5000);
  EXPECT_EQ(lives.Count(), 3) << "never above the maximum";
  EXPECT_EQ(lives.SecondsToNextLife(), 0);
}

TEST_F(LivesTest, NoLifeLeftRefusesAndChangesNothing) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(lives.ConsumeLife());
  EXPECT_FALSE(lives.ConsumeLife());
  EXPECT_EQ(lives.Count(), 0);
}

TEST_F(LivesTest, ClosingTheAppMidLevelCostsALife) {
  ASSERT_TRUE(Boot());
  const int before = Instance<Lives>::Require().Count();
  ViewGamePlay::instance->Show();
  engine.scenes().UnloadAll();  // the app shuts down with the level up
  EXPECT_EQ(Instance<Lives>::Require().Count(), before - 1);
}

}  // namespace
}  // namespace lumen::testing
