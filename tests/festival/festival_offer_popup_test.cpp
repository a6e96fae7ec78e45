// The festival offer's popup after its Buy button: it gives way to the store's outcome once the
// offer is granted, stays for another try when the purchase did not go through, and once the
// offer is owned it shows it as bought instead of offering it again.
#include <gtest/gtest.h>

#include "festival/festival_fixture.h"
#include "festival/ui_event_offer_purchase_popup.h"
#include "platform/core/game_object.h"
#include "platform/prefs/prefs.h"

#include <string>

namespace lumen::testing {
namespace {

class FestivalOfferPopupTest : public FestivalFixture {
 public:
  FestivalOfferPopupTest() {
    keepInterface = true;
    SkipFirstVisitGuidance();
  }
};

TEST_F(FestivalOfferPopupTest, TheOfferPopupClosesOnceTheOfferIsBought) {
  StartOpenFestival();
  UIEventOfferPurchasePopup* popup = UIEventOfferPurchasePopup::instance;
  ASSERT_NE(popup, nullptr);
  popup->Show();
  popup->BuyClicked();
  Frames(3);
  EXPECT_TRUE(Active(popup->gameObject())) << "no store answer yet, or a failed purchase";
  // The purchase manager grants the offer through its flag, then shows "Success".
  EXPECT_EQ(Ui()->Count("event button read again"), 0);
  Prefs::SetInt("event_offer", 1);
  Frames(2);
  EXPECT_FALSE(Active(popup->gameObject()));
  // The main panel stays up under the festival screens: its days follow the offer at once.
  EXPECT_EQ(Ui()->Count("event button read again"), 1);
}

struct OwnedOfferCase {
  const char* name;
  bool boughtHere;  // through the popup's Buy button, or granted elsewhere (a restore)
  bool whileOpen;   // granted while the popup is up, or before it opens
};

class FestivalOwnedOfferTest : public FestivalOfferPopupTest, public ::testing::WithParamInterface<OwnedOfferCase> {};

TEST_P(FestivalOwnedOfferTest, TheOfferPopupShowsAnOwnedOfferAsBought) {
  const OwnedOfferCase& c = GetParam();
  StartOpenFestival();
  UIEventOfferPurchasePopup* popup = UIEventOfferPurchasePopup::instance;
  ASSERT_NE(popup, nullptr);
  GameObject* buy = popup->gameObject()->FindByPath("Panel/buy");
  GameObject* bought = popup->gameObject()->FindByPath("Panel/bought");
  ASSERT_NE(buy, nullptr);
  popup->Show();
  EXPECT_TRUE(Active(buy)) << "not owned yet";
  EXPECT_FALSE(Active(bought));
  if (c.boughtHere) popup->BuyClicked();
  if (!c.whileOpen) popup->Hide();
  Prefs::SetInt("event_offer", 1);
  Frames(1);
  if (!c.whileOpen || c.boughtHere) popup->Show();  // reopened from the task list's offer button
  Frames(1);
  EXPECT_TRUE(Active(popup->gameObject()));
  EXPECT_FALSE(Active(buy)) << "a second purchase is offered";
  EXPECT_TRUE(Active(bought));
}

INSTANTIATE_TEST_SUITE_P(Cases, FestivalOwnedOfferTest,
                         ::testing::Values(OwnedOfferCase{"BoughtHereThenReopened", true, true},
                                           OwnedOfferCase{"OwnedBeforeOpening", false, false},
                                           OwnedOfferCase{"RestoredWhileOpen", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumen::testing
