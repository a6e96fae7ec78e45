// The screen base, the popups and the double-tap guard, on the main scene's own widgets.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "screens/message_popup.h"
#include "screens/view_main_menu.h"
#include "screens/view_shop.h"
#include "services/iap_manager.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

class ScreenFrameworkTest : public GameFixture {
 public:
  void Start() {
    Prefs::SetString("PrivacyPolicy", "True");
    ASSERT_TRUE(Boot());
    Wait(2.8);  // the start-up hide of the loading screen and Play's pop-in
  }
  Transform* Content(const char* screen) { return Find(std::string("/") + screen + "/UICanvas/ViewContent")->transform(); }
};

TEST_F(ScreenFrameworkTest, AScreenThatSlidOutComesBackAtTheOrigin) {
  Start();
  ViewMainMenu::instance->ShopButtonClicked();
  Wait(0.4);
  EXPECT_FALSE(ViewMainMenu::instance->isVisible);
  EXPECT_NE(Content("ViewMainMenu")->localPosition().x, 0.0f) << "left off-screen";
  EXPECT_TRUE(ViewShop::instance->isVisible);
  EXPECT_FLOAT_EQ(Content("ViewShop")->localPosition().x, 0.0f);
  ViewMainMenu::instance->Show();
  EXPECT_FLOAT_EQ(Content("ViewMainMenu")->localPosition().x, 0.0f);
}

TEST_F(ScreenFrameworkTest, UpdateMessageTwiceLeavesOneListenerAndAHiddenPopupLetsTapsThrough) {
  Start();
  MessagePopup* popup = GameManager::instance->messagePopup.get();
  ASSERT_TRUE(IAPManager::Ins && IAPManager::Ins->IsInitialized());
  IAPManager::Ins->PurchaseProduct(IAPManager::REMOVE_ADS);
  ASSERT_TRUE(WaitUntil([&] { return popup->isVisible; }, 3)) << "the purchase flow reaches the popup";
  EXPECT_EQ(TextOf("/MessagePopupCanvas/MessagePopup/Header/title"), "No Ads");
  EXPECT_EQ(TextOf("/MessagePopupCanvas/MessagePopup/button/Label"), "Ok");
  popup->ShowMessage("Update", "New", MessagePopupType::Update);
  popup->ShowMessage("Update", "New", MessagePopupType::Update);
  EXPECT_EQ(popup->button->onClick.listenerCount(), 1u);
  EXPECT_FALSE(Tap("@ViewMainMenu.playButton")) << "covered while the popup is up";

  popup->Hide(false);
  EXPECT_FLOAT_EQ(popup->transform()->localScale().x, 0);
  EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 0);
  EXPECT_FALSE(popup->canvasGroup->blocksRaycasts);
  EXPECT_TRUE(Tap("@ViewMainMenu.playButton")) << lastTapError;
}

TEST_F(ScreenFrameworkTest, ASecondTapOnPlayWithinTwoSecondsDoesNothing) {
  Start();
  Button* play = Get<Button>("@ViewMainMenu.playButton");
  ASSERT_TRUE(Tap("@ViewMainMenu.playButton")) << lastTapError;
  EXPECT_FALSE(play->enabled());
  EXPECT_FALSE(Tap("@ViewMainMenu.playButton"));
  auto e = Events();
  EXPECT_EQ(std::count(e.begin(), e.end(), "first_play_click"), 1);
  Wait(2.05);
  EXPECT_TRUE(play->enabled());
}

}  // namespace
}  // namespace lumen::testing
