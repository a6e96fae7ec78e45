/*
 * Checks which advert the cross promotion panel shows and what its buttons do. A roll picks an
 * order of the three games, and the first one not installed is shown; a list of installed packages
 * stands in for the device and records the store pages opened. Opening the panel hides the ad
 * banner, and closing it brings the banner back for the level of the bound game flow.
 */
#include "services/cross_promotion.h"

#include <gtest/gtest.h>

#include "platform/services/ad_network.h"
#include "platform/services/analytics_service.h"
#include "platform/services/app_links.h"
#include "services/ad_manager.h"
#include "services/analytics_manager.h"
#include "services_fixture.h"
#include "shell/game_manager.h"

namespace lumen::testing {
namespace {

class CrossPromotionTest : public ServicesTest {
 public:
  CrossPromotionTest() {
    AppLinks::Use(&links);
    auto* panel = GameObject::Create("CrossPromotion");
    promo = panel->AddComponent<CrossPromotion>();
    promo->GlyphrunObj = GameObject::Create("GlyphrunObj", panel->transform());
    promo->TinkerboObj = GameObject::Create("TinkerboObj", panel->transform());
    promo->PerchPotObj = GameObject::Create("PerchPotObj", panel->transform());
    // The panel starts hidden, so a test that finds it active knows that the show call did it.
    panel->SetActive(false);
  }
  // Runs before the links member is destroyed, so AppLinks is not left with a pointer to a dead
  // object.
  ~CrossPromotionTest() override { AppLinks::Use(nullptr); }
  // Reads each advert's own active flag, so the result does not depend on the panel being visible.
  // The letters come in the fixed order G, T, P whatever the roll: two visible adverts could read
  // "GP", never "PG".
  std::string Shown() const {
    std::string s;
    for (auto* o : {promo->GlyphrunObj.get(), promo->TinkerboObj.get(), promo->PerchPotObj.get()})
      if (o->activeSelf()) s += o->name.substr(0, 1);
    return s;
  }
  ListedAppLinks links{{}};
  CrossPromotion* promo;
};

struct OrderCase {
  int r;
  std::vector<std::string> installed;
  std::string shown;  // first letters of the visible advert
};

class PromotionOrder : public CrossPromotionTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PromotionOrder, FirstUninstalledGameInTheRollsOrder) {
  // The installed list must be set before the roll, which is when the adverts are chosen.
  links.installed = GetParam().installed;
  promo->ShowForRoll(GetParam().r);
  EXPECT_TRUE(promo->gameObject()->activeSelf());
  EXPECT_EQ(Shown(), GetParam().shown);
}

const char* A = CrossPromotion::kGlyphRunPackage;
const char* B = CrossPromotion::kTinkerboPackage;
const char* C = CrossPromotion::kPerchPotPackage;

// The rows give these orders: roll 0 tries G, T, P; roll 1 tries T, G, P; roll 2 tries P, T, G.
// For roll 2 with B and C installed, P and T are skipped and G is shown. With all three installed
// no choice is made, and the adverts keep the active state they were created with.
INSTANTIATE_TEST_SUITE_P(Table, PromotionOrder,
                         ::testing::Values(OrderCase{0, {}, "G"}, OrderCase{0, {A}, "T"}, OrderCase{0, {A, B}, "P"},
                                           OrderCase{1, {}, "T"}, OrderCase{1, {B}, "G"}, OrderCase{1, {A, B}, "P"},
                                           OrderCase{2, {}, "P"}, OrderCase{2, {C}, "T"}, OrderCase{2, {B, C}, "G"},
                                           // all installed: the adverts stay as they were
                                           OrderCase{0, {A, B, C}, "GTP"}, OrderCase{2, {A, B, C}, "GTP"}));

TEST_F(CrossPromotionTest, AllInstalledStillOpensAndHidesTheBannerUntilClosed) {
  AdNetwork::Install(AdNetworkSettings{});
  auto* ads = Make<AdManager>("AdManager");
  auto* flow = Make<GameManager>("GameManager");
  flow->currentLevel = 6;
  // Binds the flow before the panel is used, since closing asks for the banner of the flow's
  // current level.
  promo->Construct(flow);
  engine.StepSeconds(2);
  ads->ShowBanner(6);
  engine.StepSeconds(2);
  ASSERT_EQ(Instance<AdNetwork>::Require().VisibleBanners(), 1);
  // With every game installed, the random roll inside Show cannot change the outcome.
  links.installed = {A, B, C};
  promo->Show();
  EXPECT_TRUE(log.Contains("cross promo random number :: "));
  EXPECT_TRUE(promo->gameObject()->activeSelf());
  EXPECT_EQ(Instance<AdNetwork>::Require().VisibleBanners(), 0);
  promo->CloseButton_OnClick();
  EXPECT_FALSE(promo->gameObject()->activeSelf());
  EXPECT_EQ(Instance<AdNetwork>::Require().VisibleBanners(), 1);
}

TEST_F(CrossPromotionTest, ButtonLogsItsEventOpensTheStorePageAndCloses) {
  // The button logs through this manager, so it must exist before the click.
  Make<AnalyticsManager>("AnalyticsManager");
  promo->ShowForRoll(1);
  promo->TinkerboPlay_OnClick();
  EXPECT_EQ(links.opened, (std::vector<std::string>{"market://details?id=com.zavortek.tinkerbo"}));
  EXPECT_FALSE(promo->gameObject()->activeSelf());
  auto last = Instance<AnalyticsService>::Require().LastEvents(1);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(last[0])["name"], "tinker_bo_download_click");
}

}  // namespace
}  // namespace lumen::testing
