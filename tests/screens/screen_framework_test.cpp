// The screen base, the popups and the double-tap guard, on the main scene's own widgets.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/ease.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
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

// Both screens of a slide stay level with the screen while they move: only x changes, from one
// canvas width off to the origin in 0.33 s along the ease-out exponential curve.
TEST_F(ScreenFrameworkTest, TheShopAndTheMainMenuSlideSidewaysAtTheirRestingHeight) {
  Start();
  const float w = dynamic_cast<RectTransform*>(Find("/ViewShop/UICanvas")->transform())->rect().width;
  ASSERT_GT(w, 0);
  struct Slide {
    const char* button;
    const char* arriving;
    const char* leaving;
    float from;  // where the arriving content starts, in canvas widths
  };
  const Slide slides[] = {{"/ViewMainMenu/UICanvas/ViewContent/ShopButton", "ViewShop", "ViewMainMenu", 1},
                          {"/ViewShop/UICanvas/ViewContent/BackButton", "ViewMainMenu", "ViewShop", -1}};
  for (const Slide& s : slides) {
    SCOPED_TRACE(s.arriving);
    ASSERT_TRUE(Tap(s.button)) << lastTapError;
    // The tap's release frame started the slide; sample it as it runs.
    double t = 0;
    for (int i = 0; i < 20; ++i, t += Engine::kHeadlessFrame) {
      const Vector3 in = Content(s.arriving)->localPosition();
      const Vector3 out = Content(s.leaving)->localPosition();
      EXPECT_FLOAT_EQ(in.y, 0) << "at " << t << " s";
      EXPECT_FLOAT_EQ(out.y, 0) << "at " << t << " s";
      const float eased = Evaluate(Ease::OutExpo, static_cast<float>(t / 0.33));
      EXPECT_NEAR(in.x, s.from * w * (1 - eased), w * 0.03f) << "at " << t << " s";
      EXPECT_NEAR(out.x, -s.from * w * eased, w * 0.03f) << "at " << t << " s";
      Frames(1);
    }
    Wait(0.1);
    EXPECT_FLOAT_EQ(Content(s.arriving)->localPosition().x, 0);
    Wait(2.8);  // Play pops in again on the main menu
  }
}

TEST_F(ScreenFrameworkTest, UpdateMessageTwiceLeavesOneListenerAndAHiddenPopupLetsTapsThrough) {
  Start();
  MessagePopup* popup = GameManager::instance->messagePopup.get();
  ASSERT_TRUE(IAPManager::instance && IAPManager::instance->IsInitialized());
  IAPManager::instance->PurchaseProduct(IAPManager::REMOVE_ADS);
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
