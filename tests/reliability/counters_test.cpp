// The player's counters stop at their limits: a pay at the top keeps the top, a spend never
// goes below 0.
#include <gtest/gtest.h>

#include <climits>

#include "persistence/player_counter.h"
#include "platform/prefs/prefs.h"
#include "screens/view_game_over.h"
#include "screens/view_main_menu.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

TEST(PlayerCounter, SaturatesGainsAndSpends) {
  struct Case {
    int value;
    std::int64_t delta;
    int expected;
  };
  // The sums past INT_MAX or below 0 stop at the limit, as 3 - 7 gives 0. A value already below 0
  // is not pulled up to 0: -5 less 1 stays -5, while -5 plus 2 gives -3.
  for (const Case& c : {Case{5, 3, 8}, Case{INT_MAX, 1, INT_MAX}, Case{INT_MAX - 2, 45, INT_MAX}, Case{10, -4, 6},
                        Case{3, -7, 0}, Case{0, INT64_MIN, 0}, Case{-5, -1, -5}, Case{-5, 2, -3},
                        Case{1, INT64_MAX, INT_MAX}}) {
    EXPECT_EQ(AddToCounter(c.value, c.delta), c.expected) << c.value << " + " << c.delta;
  }
  EXPECT_EQ(SpendFromCounter(7, INT_MIN), INT_MAX) << "spending a negative amount is a gain";
  // INT64_MIN has no positive counterpart in 64 bits, so a spend that merely negated its amount
  // would overflow here.
  EXPECT_EQ(SpendFromCounter(7, INT64_MIN), INT_MAX);
  EXPECT_EQ(SpendFromCounter(7, 9), 0);
  // With a 64-bit counter the sum itself can overflow the delta's type, so the limit has to be
  // tested before adding.
  EXPECT_EQ(AddToCounter<std::int64_t>(INT64_MAX, 25), INT64_MAX);
}

class CounterScreensTest : public GameFixture {};

TEST_F(CounterScreensTest, TheLevelCompleteScreenPaysAtTheTopWithoutWrapping) {
  Prefs::SetInt(GameManager::currentLevelPreference, 3);
  Prefs::SetString("PrivacyPolicy", "True");
  Prefs::SetInt("diwali_event_start", 1);
  Prefs::SetInt("diwali_event_lock", 1);
  Prefs::SetInt("stars", INT_MAX);
  // One below the top, so the final check for INT_MAX shows that gems were paid; stars start at
  // the top and can only show that nothing wrapped.
  Prefs::SetInt("gems", INT_MAX - 1);
  Prefs::SetInt(ViewMainMenu::sessionCount, INT_MAX);
  ASSERT_TRUE(Boot());
  EXPECT_EQ(Prefs::GetInt(ViewMainMenu::sessionCount), INT_MAX) << "the session count stops at the top";
  GameManager::instance->currentLevel = 3;
  ViewGameOver* over = ViewGameOver::instance;
  over->Hide();
  GameManager::instance->GameOver(0);
  Wait(1.5);
  ASSERT_TRUE(Tap("@ViewGameOver.tapToContinue")) << lastTapError;
  Wait(1.6);
  EXPECT_EQ(Prefs::GetInt("stars"), INT_MAX);
  EXPECT_EQ(Prefs::GetInt("gems"), INT_MAX);
}

}  // namespace
}  // namespace lumen::testing
