/*
 * Checks two window overlays by pressing their buttons as a viewer would. The ad test goes through
 * the ad network, so loading, showing and closing follow in that order, with engine time stepped
 * between them. The purchase test talks to the dialog directly and collects its answers in a
 * vector, which shows how often the callback ran as well as what it said.
 */
#include "platform/services/window_overlays.h"

#include <gtest/gtest.h>

#include "platform/services/ad_network.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "../ui/ui_fixture.h"

namespace lumen::testing {
namespace {

class WindowOverlayTest : public UiTest {
 public:
  WindowOverlayTest() : UiTest(360, 640) {}
};

TEST_F(WindowOverlayTest, AdOverlayCountsDownAndItsCloseButtonEndsTheAd) {
  AdNetworkSettings s;
  s.loadLatency = 0.1;
  s.rewardedSeconds = 3;
  AdNetwork& network = AdNetwork::Install(s);
  WindowOverlays overlays;
  overlays.Install();
  auto ad = network.CreateAd(AdFormat::Rewarded, "rewarded-unit");
  bool closed = false;
  ad->OnAdClosed = [&] { closed = true; };
  ad->Load(AdRequest{});
  engine.StepSeconds(0.5);
  ad->Show();
  engine.StepFrames(2);
  // The overlay is looked up only after frames have run since Show. Two frames use up little of
  // the 3 seconds, so the countdown still reads 3.
  GameObject* root = overlays.ad.root();
  ASSERT_NE(root, nullptr);
  // The raw pointer cannot tell whether the object is gone; the Ref tests false once it is
  // destroyed.
  Ref<GameObject> rootRef = root;
  Text* countdown = root->FindChild("countdown")->GetComponent<Text>();
  EXPECT_EQ(countdown->text, "Ends in 3 s");
  engine.StepSeconds(5);
  EXPECT_FALSE(closed) << "in the window the viewer closes the ad";
  EXPECT_EQ(countdown->text, "Thanks for watching - close the ad");
  root->FindChild("closeButton")->GetComponent<Button>()->Press();
  engine.StepFrames(1);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(rootRef);
}

TEST_F(WindowOverlayTest, PurchaseDialogAnswersOnceAndGoesAway) {
  WindowPurchaseDialog dialog;
  Product p;
  p.definition.id = "remove_ads";
  p.localizedPriceString = "$2.99";
  p.localizedTitle = "Remove ads";
  std::vector<bool> answers;
  dialog.Confirm(p, [&](bool buy) { answers.push_back(buy); });
  engine.StepFrames(1);
  Ref<GameObject> root = dialog.root();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->FindByPath("Panel/Product")->GetComponent<Text>()->text, "Remove ads") << "never the product id";
  EXPECT_EQ(root->FindByPath("Panel/Price")->GetComponent<Text>()->text, "$2.99");
  root->FindByPath("Panel/cancelButton")->GetComponent<Button>()->Press();
  engine.StepFrames(1);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(root);
  dialog.Confirm(p, [&](bool buy) { answers.push_back(buy); });
  engine.StepFrames(1);
  dialog.root()->FindByPath("Panel/buyButton")->GetComponent<Button>()->Press();
  // No frame is stepped after this press, so the answer has to arrive within Press itself.
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace lumen::testing
