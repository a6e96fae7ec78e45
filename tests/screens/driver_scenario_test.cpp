// Whole flows as a player (or CI) drives them through the automation driver's script.
#include <gtest/gtest.h>

#include "platform/automation/script_driver.h"
#include "screens/view_box_game.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class DriverScenarioTest : public GameFixture {};

TEST_F(DriverScenarioTest, AFreshPlayerAcceptsThePolicyPlaysAndReachesTheMetaScene) {
  ASSERT_TRUE(Boot());
  // No preference is stored before Boot, so the policy popup comes up while the menu beneath it
  // already counts as visible. The script has to accept the policy before it can press Play. If a
  // step fails, the result differs from kOk and the driver's output is printed.
  EXPECT_EQ(Drive(R"(
expect field /PrivacyPolicyPopupCanvas/PrivacyPolicyPopup.isVisible = true
expect field /ViewMainMenu.isVisible = true
wait 2.7
tap /PrivacyPolicyPopupCanvas/PrivacyPolicyPopup/AcceptButton
expect pref PrivacyPolicy = True
expect field /PrivacyPolicyPopupCanvas/PrivacyPolicyPopup.isVisible = false
tap @ViewMainMenu.playButton
expect field /ViewLoading.isVisible = true
wait-until scene Meta 10
expect field /ViewMainMenu.isVisible = false
expect pref bottom_buttons_anim_delay = 4
)"),
            ScriptDriver::kOk)
      << driverOutput;
}

TEST_F(DriverScenarioTest, TheShopShowsTheWalletAndComesBackToTheMenu) {
  Prefs::SetString("PrivacyPolicy", "True");
  // The amount is above 2147483647, the largest signed 32-bit value, so a wallet or label that
  // passed it through an int would not show 3000000000.
  Prefs::SetString("TotalCoin", "3000000000");
  ASSERT_TRUE(Boot());
  EXPECT_EQ(Drive(R"(
wait 1.2
tap /ViewMainMenu/UICanvas/ViewContent/ShopButton
wait 0.5
expect field /ViewShop.isVisible = true
expect field /ViewMainMenu.isVisible = false
expect text @ViewShop.score = 3000000000
tap /ViewShop/UICanvas/ViewContent/BackButton
wait 0.5
expect field /ViewShop.isVisible = false
expect field /ViewMainMenu.isVisible = true
)"),
            ScriptDriver::kOk)
      << driverOutput;
}

TEST_F(DriverScenarioTest, FieldsOfTheSharedLevelFlowStateAndTheBoxGameAreReadable) {
  // The policy is left unaccepted here; the script reads fields and taps nothing, so the popup is
  // not in its way.
  ASSERT_TRUE(Boot());
  EXPECT_EQ(Drive(R"(
expect field @GameManager.isOlderVersion = false
expect field @GameManager.IsLevelSkipped = false
expect field @GameManager.Restarted = false
expect field @GameManager.currentLevel = 1
expect field @ViewBoxGame.giftAttemptCount = 0
)"),
            ScriptDriver::kOk)
      << driverOutput;
  // The driver reads the live state, not the values the scene file gave.
  GameManager::instance->Restarted = true;
  GameManager::instance->isOlderVersion = true;
  ViewBoxGame::instance->giftAttemptCount = 2;
  // Each value now differs from what the first script read (false became true, 0 became 2), so a
  // driver that kept its earlier readings would fail.
  EXPECT_EQ(Drive(R"(
expect field @GameManager.Restarted = true
expect field @GameManager.isOlderVersion = true
expect field @ViewBoxGame.giftAttemptCount = 2
)"),
            ScriptDriver::kOk)
      << driverOutput;
}

}  // namespace
}  // namespace lumen::testing
