// The coin wallet: totals as decimal text, 64-bit, read anew on every use.
#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "persistence/coin_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

// Follows coins from AddScore to the stored text, the change event and the menu label, including
// totals beyond 32 bits and text that is not a number.
class CoinManagerTest : public GameFixture {};

TEST_F(CoinManagerTest, FreshInstallCountsFromZeroAndNotifiesTheNewTotal) {
  ASSERT_TRUE(Boot());
  CoinManager* wallet = CoinManager::instance;
  EXPECT_EQ(wallet->GetScore(), 0);
  std::vector<int64_t> seen;
  wallet->TotalCoinsChanged.AddListener([&](int64_t v) { seen.push_back(v); });
  wallet->AddScore(500);
  EXPECT_EQ(Prefs::GetString(CoinManager::totalCoin), "500");
  // Listeners receive the new total, not the amount added, and are called once per credit.
  EXPECT_EQ(seen, std::vector<int64_t>{500});
  EXPECT_EQ(TextOf("@ViewMainMenu.score"), "500") << "the menu label is bound in the scene";
}

TEST_F(CoinManagerTest, TotalsAboveThirtyTwoBitsAreStoredAndShown) {
  // Stored before Boot() so that the menu finds it at start; it is the largest signed 32-bit
  // value, and two credits of 1 take it to 2147483649.
  Prefs::SetString(CoinManager::totalCoin, "2147483647");
  ASSERT_TRUE(Boot());
  EXPECT_EQ(TextOf("@ViewMainMenu.score"), "2147483647") << "the stored total shows at start";
  CoinManager::instance->AddScore(1);
  CoinManager::instance->AddScore(1);  // two credits in one frame both land
  EXPECT_EQ(Prefs::GetString(CoinManager::totalCoin), "2147483649");
  EXPECT_EQ(CoinManager::instance->GetScore(), 2147483649LL);
  EXPECT_EQ(TextOf("@ViewMainMenu.score"), "2147483649");
}

TEST_F(CoinManagerTest, DamagedTotalReadsAsZeroWithOneErrorAndStaysUntilTheNextCredit) {
  Prefs::SetString(CoinManager::totalCoin, "12abc");
  ASSERT_TRUE(Boot());
  EXPECT_EQ(CoinManager::instance->GetScore(), 0);
  EXPECT_EQ(CoinManager::instance->GetScore(), 0);
  // Reading does not repair the stored text; only a credit replaces it.
  EXPECT_EQ(Prefs::GetString(CoinManager::totalCoin), "12abc");
  // One error in all, although the total was read at least twice.
  EXPECT_EQ(log.Count("not a whole number"), 1u);
  CoinManager::instance->AddScore(5);
  // The damaged total counts as 0, so a credit of 5 stores "5".
  EXPECT_EQ(Prefs::GetString(CoinManager::totalCoin), "5");
}

}  // namespace
}  // namespace lumen::testing
