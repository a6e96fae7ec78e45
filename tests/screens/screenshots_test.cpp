// Draws each of the eight level screens in a state a player sees, through the driver's
// screenshot command. With LUMEN_SCREENSHOT_DIR set the pictures go there (docs/screenshots is
// made this way); otherwise to the test's temporary folder, checked and dropped.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/services/window_overlays.h"
#include "screens/view_box_game.h"
#include "screens/view_game_fail.h"
#include "screens/view_main_menu.h"
#include "screens/view_setting.h"
#include "persistence/coin_manager.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

const char* ShotDir() {
  const char* env = std::getenv("LUMEN_SCREENSHOT_DIR");
  return env && *env ? env : nullptr;
}

class ScreenshotsTest : public GameFixture {
 public:
  // Full portrait size for the committed pictures; a quarter of it is enough to check drawing.
  ScreenshotsTest() : GameFixture(11, ShotDir() ? 720 : 360, ShotDir() ? 1280 : 640) {
    out = ShotDir() ? std::filesystem::path(ShotDir()) : dir / "shots";
    std::filesystem::create_directories(out);
  }
  void Shot(const std::string& name) {
    const auto file = out / (name + ".png");
    ASSERT_EQ(Drive("screenshot " + file.string()), 0) << name;
    EXPECT_GT(std::filesystem::file_size(file), 5000u) << name << " looks empty";
  }
  std::filesystem::path out;
};

TEST_F(ScreenshotsTest, EveryScreenDraws) {
  Prefs::SetString(CoinManager::totalCoin, "1250");
  Prefs::SetInt(GameManager::currentLevelPreference, 4);
  Prefs::SetInt(GameManager::totalCutterDetectedPreference, 2);
  Prefs::SetInt("stars", 12);
  Prefs::SetInt("gems", 340);
  Prefs::SetInt("diwali_event_lock", 1);
  ASSERT_TRUE(Boot());
  Wait(2.8);
  Shot("privacy_popup");
  ASSERT_TRUE(Tap("/PrivacyPolicyPopupCanvas/PrivacyPolicyPopup/AcceptButton")) << lastTapError;
  Wait(0.3);
  Shot("main_menu");

  ASSERT_TRUE(Tap("/ViewMainMenu/UICanvas/ViewContent/SettingsButton")) << lastTapError;
  ASSERT_TRUE(Tap("@ViewSetting.vibration")) << lastTapError;
  Wait(0.3);
  Shot("settings");
  ASSERT_TRUE(Tap("/ViewSetting/UICanvas/ViewContent/Panel/CloseButton")) << lastTapError;
  Wait(0.5);

  ASSERT_TRUE(Tap("/ViewMainMenu/UICanvas/ViewContent/ShopButton")) << lastTapError;
  Wait(0.6);
  Shot("shop");
  ASSERT_TRUE(Tap("/ViewShop/UICanvas/ViewContent/BackButton")) << lastTapError;
  Wait(2.8);

  // The window's confirm dialog over the main menu's remove-ads purchase.
  WindowOverlays overlays;
  overlays.Install();
  ASSERT_TRUE(Tap("/ViewMainMenu/UICanvas/ViewContent/removeAdsButton")) << lastTapError;
  Wait(0.2);
  EXPECT_EQ(TextOf("/PurchaseDialog/Panel/Product"), "Remove ads") << "the store's name, not the product id";
  EXPECT_EQ(TextOf("/PurchaseDialog/Panel/Price"), "$2.99");
  Shot("purchase_dialog");
  ASSERT_TRUE(Tap("/PurchaseDialog/Panel/cancelButton")) << lastTapError;
  Wait(0.6);

  ASSERT_TRUE(Tap("@ViewMainMenu.playButton")) << lastTapError;
  Wait(1.7);
  Shot("loading");
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Meta"; }, 10));
  Wait(1.2);

  GameManager::instance->LoadLevel();
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Level_4"; }, 10));
  Wait(11);
  Shot("gameplay");

  ViewGameFail::instance->Show();
  Wait(0.2);
  Shot("game_fail");
  ViewGameFail::instance->Hide();

  GameManager::instance->GameOver(0);
  Wait(1.4);
  Shot("level_complete");

  ViewBoxGame::instance->Show();
  ASSERT_TRUE(Tap("/ViewBoxGame/UICanvas/ViewContent/Boxes/CoinBox1")) << lastTapError;
  Wait(2.0);
  ASSERT_TRUE(Tap("/ViewBoxGame/UICanvas/ViewContent/Boxes/CoinBox3")) << lastTapError;
  Wait(1.3);
  Shot("box_game");
}

}  // namespace
}  // namespace lumen::testing
