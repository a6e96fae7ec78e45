// The meta interface's videos and purchases: each asks with its own handler, which the ad
// manager and the store answer.
#include <gtest/gtest.h>

#include "meta/ui/meta_ui_rig.h"
#include "meta/ui/ui_main_panel.h"
#include "meta/ui/ui_watch_video_task_item.h"
#include "platform/services/ad_network.h"
#include "platform/services/store.h"
#include "services/ad_manager.h"
#include "services/iap_manager.h"
#include "platform/core/di_container.h"
#include "platform/core/scene_manager.h"
#include "services/services_fixture.h"

namespace lumen::testing {
namespace {

class MetaVideoRewardsTest : public ServicesTest {
 public:
  MetaVideoRewardsTest() {
    AdNetwork::Install(FastNetwork());
    ads = Make<AdManager>("AdManager");
    // The managers as the main scene binds them.
    engine.scenes().SetContainer(&bindings);
    bindings.BindComponent(typeid(AdManager), ads);
    engine.StepSeconds(1);  // every video loaded
  }
  DiContainer bindings;
  MetaUiRig rig;
  AdManager* ads = nullptr;
};

TEST_F(MetaVideoRewardsTest, AWatchedDecorVideoCompletesTheChoice) {
  rig.decor->optionType = DecorOptionType::Video;
  rig.decor->CompleteSubTaskAndSaveData();
  EXPECT_EQ(rig.subTasksCompleted, 0) << "not before the video";
  engine.StepSeconds(5);
  EXPECT_EQ(rig.subTasksCompleted, 1);
}

TEST_F(MetaVideoRewardsTest, AWatchedBearVideoClosesTheTaskBookAndBringsTheBear) {
  rig.tasks->gameObject()->SetActive(true);
  auto* row = GameObject::Create("WatchVideo", rig.tasks->transform())->AddComponent<UIWatchVideoTaskItem>();
  row->ActionClicked();
  Destroy(row->gameObject());  // the rows may be rebuilt meanwhile: the gift is the interface's
  engine.StepSeconds(5);
  EXPECT_FALSE(rig.tasks->gameObject()->activeSelf());
  EXPECT_TRUE(rig.bear->gameObject()->activeSelf());
}

TEST_F(MetaVideoRewardsTest, TheStoresAnswerToTheRemoveAdsButtonIsShownInTheCommonPopup) {
  StoreSettings s;
  s.initLatency = 0.2;
  s.initFailure = InitializationFailureReason::PurchasingUnavailable;
  Store::Install(s);
  bindings.BindComponent(typeid(IAPManager), Make<IAPManager>("IAPManager"));
  engine.StepSeconds(1);
  auto* panel = GameObject::Create("MainPanel", rig.ui->transform())->AddComponent<UIMainPanel>();
  panel->RemoveAdsClicked();
  EXPECT_EQ(rig.popup->shown, (std::vector<std::string>{"Error|Purchase error. Please try again later"}));
}

}  // namespace
}  // namespace lumen::testing
