// The festival end to end on a date before its end: the entrance is unlocked, the festival's
// list is opened, a festive look is bought with gems and is still in the house after a restart.
#include <gtest/gtest.h>

#include "festival/festival_fixture.h"
#include "festival/ui_earn_diyas_popup.h"
#include "festival/ui_event_decor_option_panel.h"
#include "festival/ui_event_task_item_base.h"
#include "festival/ui_event_task_popup.h"
#include "festival/ui_event_tutorial_panel.h"
#include "platform/automation/script_driver.h"
#include "platform/ui/button.h"

namespace lumen::testing {
namespace {

class FestivalScenarioTest : public FestivalFixture {};

void Press(GameObject* o) {
  ASSERT_NE(o, nullptr);
  Button* b = o->GetComponent<Button>();
  ASSERT_NE(b, nullptr) << o->name;
  ASSERT_TRUE(b->AcceptsInput()) << o->name;
  b->Press();
}

TEST_F(FestivalScenarioTest, UnlockOpenBuyAndKeepAFestiveLook) {
  Clock::Override(DateTime(2021, 11, 10, 18, 30));
  GiveBalances(10, 100);  // stars for the unlock, gems earned in festival levels
  ASSERT_TRUE(StartMeta());
  FinishBedroom();
  // Everything done but the last task, the entrance's unlock.
  GameData::instance->SetAreaState(AreaType::bedroom, AreaState::unlocked);
  GameData::instance->SetAreaState(AreaType::entrance, AreaState::locked);
  GameData::instance->SetCurrentArea(AreaType::bedroom);
  ASSERT_TRUE(Restart());
  Ui();
  EXPECT_EQ(GameData::instance->DiwaliEventStart(), 1);
  EXPECT_EQ(GameData::instance->DiwaliEventLock(), 0);

  // The last bedroom task unlocks the entrance, and with it the festival and its tutorial.
  const Task* unlock = FindTask(AreaType::bedroom, "unlock_entrance");
  ASSERT_NE(unlock, nullptr);
  EventBroker::CallDoTask(AreaType::bedroom, *unlock, unlock->subTasks.front(), 0, false);
  Wait(0.5);
  EXPECT_NE(GameData::instance->GetAreaState(AreaType::entrance), AreaState::locked);
  EXPECT_EQ(GameData::instance->DiwaliEventLock(), 1);
  UIEventTutorialPanel* tutorial = UIEventTutorialPanel::instance;
  ASSERT_TRUE(tutorial && tutorial->gameObject()->activeInHierarchy());
  Press(tutorial->eventBtn->FindChild("button"));
  Frames(1);
  Press(tutorial->hudGems->FindChild("Bubble")->FindChild("continue"));
  Frames(1);
  Press(UIEarnDiyasPopup::instance->continueBtn->gameObject());
  EXPECT_EQ(GameData::instance->EventTutorialStatus(), 1);

  // The event button opens the list while the entrance is unlocked.
  const int gems = GameData::instance->Gems();
  UIEventTaskPopup::instance->Show();
  Settle();
  UIEventTaskItemBase* lamp = nullptr;
  for (auto& r : UIEventTaskPopup::instance->taskItems)
    if (r && r->task.key == "lamp") lamp = r.get();
  ASSERT_NE(lamp, nullptr);
  const int price = lamp->task.subTasks.front().gems;
  Press(lamp->action->gameObject());
  Settle();
  Press(UIEventDecorOptionPanel::instance->saveBtn->gameObject());
  Settle();
  EXPECT_EQ(GameData::instance->Gems(), gems - price);

  ASSERT_TRUE(Restart());
  Settle();
  EXPECT_TRUE(ShowsLook("lamp", "bedroom_lamp_new_4_plain"));
  EXPECT_EQ(GameData::instance->Gems(), gems - price);
  EXPECT_EQ(GameData::instance->DiwaliEventStart(), 1);
  EXPECT_EQ(EventTimeManager::instance->GetRemainingDays(), 4);
  EXPECT_FALSE(UIEventTutorialPanel::instance->gameObject()->activeInHierarchy()) << "the tutorial runs once";
}

}  // namespace
}  // namespace lumen::testing

namespace lumen::testing {
namespace {

// The same through the app: Play on the main menu, then the player's taps on the event button
// and the festival's screens, as driver scripts.
TEST_F(FestivalScenarioTest, ThroughTheAppWithTheDriversTaps) {
  Clock::Override(DateTime(2021, 11, 10, 18, 30));
  SkipFirstVisitGuidance();  // the opening story is another scenario's
  ASSERT_TRUE(Boot());
  ASSERT_EQ(PlayIntoTheHouse(), ScriptDriver::kOk) << driverOutput;
  FinishBedroom();
  GameData::instance->SetAreaState(AreaType::bedroom, AreaState::unlocked);
  GameData::instance->SetAreaState(AreaType::entrance, AreaState::locked);
  Of<TaskData>(AreaType::bedroom)->LoadData();
  const Task* unlock = FindTask(AreaType::bedroom, "unlock_entrance");
  ASSERT_NE(unlock, nullptr);
  EventBroker::CallDoTask(AreaType::bedroom, *unlock, unlock->subTasks.front(), 0, false);
  const int gems = GameData::instance->Gems();
  EXPECT_EQ(Drive(R"(
wait 0.5
tap /Festival/FestivalCanvas/EventTutorialPanel/eventBtn/button
wait 0.1
tap /Festival/FestivalCanvas/EventTutorialPanel/hudGems/Bubble/continue
wait 0.1
tap /Festival/FestivalCanvas/EarnDiyasPopup/Panel/continue
wait 0.1
)"),
            ScriptDriver::kOk)
      << driverOutput;
  // The main panel's event button opens the list; its rows stream in on the asset worker.
  EXPECT_EQ(Drive("tap /MetaUI/UICanvas/MainPanel/EventOption\n"), ScriptDriver::kOk) << driverOutput;
  Settle();
  EXPECT_EQ(Drive(R"(
wait 0.1
tap /Festival/FestivalCanvas/EventTaskPopup/Panel/Items/Row/action
wait 2
tap /Festival/FestivalCanvas/EventDecorOptionPanel/save
wait 10
)"),
            ScriptDriver::kOk)
      << driverOutput;
  EXPECT_EQ(GameData::instance->EventTutorialStatus(), 1);
  const Task* bed = FindTask(AreaType::bedroom, "bed");
  ASSERT_NE(bed, nullptr);
  EXPECT_EQ(GameData::instance->Gems(), gems - bed->subTasks.front().gems);  // the first row: the bed's festive look
  EXPECT_EQ(Of<DecorData>(AreaType::bedroom)->GetDecorId("bed", "bed"), 4);
}

}  // namespace
}  // namespace lumen::testing
