// The festival offer's popup after its Buy button: it gives way to the store's outcome once the
// offer is granted, and stays for another try when the purchase did not go through.
#include <gtest/gtest.h>

#include "festival/festival_fixture.h"
#include "festival/ui_event_offer_purchase_popup.h"
#include "platform/prefs/prefs.h"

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
  UIEventOfferPurchasePopup* popup = UIEventOfferPurchasePopup::Ins;
  ASSERT_NE(popup, nullptr);
  popup->Show();
  popup->BuyClicked();
  Frames(3);
  EXPECT_TRUE(Active(popup->gameObject())) << "no store answer yet, or a failed purchase";
  // The purchase manager grants the offer through its flag, then shows "Success".
  Prefs::SetInt("event_offer", 1);
  Frames(1);
  EXPECT_FALSE(Active(popup->gameObject()));
}

}  // namespace
}  // namespace lumen::testing
