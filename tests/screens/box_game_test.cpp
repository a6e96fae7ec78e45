// The box game: one opening at a time, three per showing, prizes in fives credited twice over
// (the screen's total and the wallet).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "puzzles/coin_animation.h"
#include "puzzles/coin_box.h"
#include "screens/view_box_game.h"
#include "persistence/coin_manager.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

// Drives the box game as a player does: it boots the game, opens the screen from the main menu,
// taps boxes, and waits out animation times before reading the result. A tap starts an opening,
// the opening draws a prize label, and a burst of coins then carries the prize to the total and
// the wallet. The tests stop at different points along that path, so their waits matter as much as
// their checks. Open must come first in every test, because it sets the screen pointer that the
// rest use.
class BoxGameTest : public GameFixture {
 public:
  // Returns void because the ASSERT macros can only be used in functions that return nothing. The
  // preferences are written before Boot so that they are in place when the main menu comes up.
  void Open() {
    Prefs::SetString("PrivacyPolicy", "True");
    Prefs::SetString(GameManager::openBoxPreference, "true");
    ASSERT_TRUE(Boot());
    Wait(1.1);
    ASSERT_TRUE(Tap("@ViewMainMenu.openBoxButton")) << lastTapError;
    screen = ViewBoxGame::instance;
    ASSERT_TRUE(screen->isVisible);
  }
  // Box names in the scene count from 1 while the screen's arrays count from 0, so TapBox(2) opens
  // coinbox[1] and giftImage[1].
  bool TapBox(int i) { return Tap("/ViewBoxGame/UICanvas/ViewContent/Boxes/CoinBox" + std::to_string(i)); }
  ViewBoxGame* screen = nullptr;
};

TEST_F(BoxGameTest, ATapWhileABoxOpensIsRefusedAndSpendsNothing) {
  Open();
  ASSERT_TRUE(TapBox(1)) << lastTapError;
  EXPECT_EQ(screen->giftAttemptCount, 1);
  EXPECT_TRUE(screen->isAnimating);
  EXPECT_FALSE(screen->giftImage[0]->enabled());
  // The tap itself succeeds even though the opening is refused, so the refusal has to be read from
  // the unchanged count and the picture still covering box 2.
  ASSERT_TRUE(TapBox(2));
  EXPECT_EQ(screen->giftAttemptCount, 1);
  EXPECT_TRUE(screen->giftImage[1]->enabled());
  Wait(0.75 + 0.3 + 0.6);  // cutter slide, pause, rising label
  EXPECT_FALSE(screen->isAnimating);
}

TEST_F(BoxGameTest, ThreeOpeningsPayMultiplesOfFiveIntoTheTotalAndTheWallet) {
  Open();
  // Taps boxes 1, 2 and 3, then box 1 again. Each wait of 1.8 s outlasts the 1.65 s opening, so
  // the fourth tap is not refused merely because an animation is running.
  for (int i = 1; i <= 4; ++i) {
    ASSERT_TRUE(TapBox(i == 4 ? 1 : i));
    Wait(1.8);
  }
  EXPECT_EQ(screen->giftAttemptCount, 3) << "the fourth tap is refused";
  EXPECT_TRUE(screen->nextButton->gameObject()->activeSelf());
  Wait(1.6);  // the last coins reach the total
  // Stops here on a total of 0, which would otherwise pass the multiple of five check below.
  ASSERT_GT(screen->totalScore, 0);
  EXPECT_EQ(screen->totalScore % 5, 0);
  EXPECT_EQ(CoinManager::instance->GetScore(), screen->totalScore);
  EXPECT_EQ(GameManager::instance->score, screen->totalScore);
  EXPECT_EQ(TextOf("@ViewBoxGame.totalScoreText"), std::to_string(screen->totalScore));
  EXPECT_EQ(TextOf("@ViewBoxGame.totalScoreHUDText"), std::to_string(CoinManager::instance->GetScore()));
  for (const auto& box : screen->coinbox) {
    const std::string label = box->coinAmount->text;
    EXPECT_EQ(label[0], '+');
    // For "+15", substr(1) drops the sign and 15 % 5 is 0.
    EXPECT_EQ(std::stoi(label.substr(1)) % 5, 0) << label;
  }
}

TEST_F(BoxGameTest, EqualBoundsPayExactlyFiveTimesTheMinimum) {
  Open();
  screen->minValue = screen->maxValue = 1;
  ASSERT_TRUE(TapBox(2));
  // Covers the 1.65 s opening and the coins' flight, after which the wallet is credited.
  Wait(3.5);
  EXPECT_EQ(screen->coinbox[1]->coinAmount->text, "+5");
  EXPECT_EQ(CoinManager::instance->GetScore(), 5);
}

// One row of the prize table. A draw takes min up to but not including max and pays five times
// that, so 2..4 draws 2 or 3 and shows "+10" or "+15".
struct PrizeCase {
  friend void PrintTo(const PrizeCase& c, std::ostream* os) { *os << c.min << ".." << c.max; }
  int min, max;
  std::set<std::string> labels;  // every prize the range can draw, and nothing else
};

class PrizeBounds : public BoxGameTest, public ::testing::WithParamInterface<PrizeCase> {};

// The upper bound is left out: 1..2 always pays 5.
TEST_P(PrizeBounds, DrawEveryPrizeOfTheRangeAndNothingAboveIt) {
  const PrizeCase& c = GetParam();
  Open();
  screen->minValue = c.min;
  screen->maxValue = c.max;
  CoinBox* box = screen->coinbox[0].get();
  std::set<std::string> seen;
  // With two equally likely prizes, 24 draws miss one of them about once in eight million runs.
  for (int i = 0; i < 24; ++i) {
    // Starts the prize step directly, without a tap, so the limit of three openings does not stop
    // the loop. The 0.35 s wait passes the 0.3 s pause before the label is read.
    box->StartCoroutine(box->OnCuttingComplete());
    Wait(0.35);
    seen.insert(box->coinAmount->text);
  }
  // Comparing whole sets fails both on a prize that never came up and on one outside the range.
  EXPECT_EQ(seen, c.labels);
}

INSTANTIATE_TEST_SUITE_P(Table, PrizeBounds,
                         ::testing::Values(PrizeCase{1, 2, {"+5"}}, PrizeCase{2, 4, {"+10", "+15"}}),
                         [](const ::testing::TestParamInfo<PrizeCase>& i) {
                           return "From" + std::to_string(i.param.min) + "To" + std::to_string(i.param.max);
                         });

// The prize is only known to the burst once its last coin has arrived.
TEST_F(BoxGameTest, ABurstGoneBeforeItsLastCoinArrivesCreditsNothing) {
  Open();
  ASSERT_TRUE(TapBox(1));
  CoinAnimation* burst = nullptr;
  // The burst is found by its component among the active children of the content, since the test
  // holds no other reference to it.
  ASSERT_TRUE(WaitUntil(
      [&] {
        Transform* content = screen->content.get();
        for (int i = 0; i < content->childCount(); ++i)
          if (GameObject* go = content->GetChild(i)->gameObject(); go->activeSelf())
            if (auto* a = go->GetComponent<CoinAnimation>()) burst = a;
        return burst != nullptr;
      },
      2));
  Wait(0.5);  // the coins have spread and are on their way to the total
  Destroy(burst->gameObject());
  // Long enough for the coins to have arrived, so a late credit would show in the checks below.
  Wait(2);
  EXPECT_EQ(screen->totalScore, 0);
  EXPECT_EQ(CoinManager::instance->GetScore(), 0);
  EXPECT_EQ(GameManager::instance->score, 0);
  EXPECT_EQ(TextOf("@ViewBoxGame.totalScoreText"), "0");
}

TEST_F(BoxGameTest, ShowingAgainClosesEveryBoxAndResetsTheCount) {
  Open();
  ASSERT_TRUE(TapBox(1));
  Wait(3.5);
  screen->Show();
  EXPECT_EQ(screen->giftAttemptCount, 0);
  EXPECT_EQ(screen->totalScore, 0);
  EXPECT_TRUE(screen->coinbox[0]->lockButton->enabled());
  EXPECT_FALSE(screen->coinbox[0]->boxImage->enabled());
  EXPECT_FALSE(screen->nextButton->gameObject()->activeSelf());
  EXPECT_EQ(GameManager::instance->cutterCounter, 0);
}

}  // namespace
}  // namespace lumen::testing
