// The house and its interface together: a tap on a decorated item, the bottom bar's task
// indicator as the house starts, the gift bar over a real task, and progressive rows.
#include <gtest/gtest.h>

#include "meta/ui/meta_ui_fixture.h"
#include "meta/ui/ui_decor_option_panel.h"
#include "meta/ui/ui_bottom_panel.h"
#include "meta/ui/ui_progressive_task_item.h"

#include "meta/world/decor_item.h"
#include "persistence/assigned_task_data.h"
#include "persistence/decor_data.h"
#include "persistence/gift_data.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"

namespace lumen::testing {
namespace {

class HouseInterfaceTest : public MetaUiTest {
 public:
  /// The bedroom done up to its window task, which is the one assigned after the restart.
  void StartAtTheWindowTask(int giftProgress) {
    StartAndSettle();
    DecorData* bedroom = Of<DecorData>(AreaType::bedroom);
    bedroom->SaveData("bed", "bed", 1, false);
    bedroom->SaveData("broom_clean", "broom", -1, false);
    bedroom->SaveData("cover_remove", "cover", -1, false);
    bedroom->SaveData("box_clean", "box_1", -1, false);
    bedroom->SaveData("box_clean", "box_2", -1, false);
    GameObject::Find("Records")->GetComponent<AssignedTaskData>()->RemoveTask("bed");
    GameObject::Find("Records")->GetComponent<GiftData>()->SetTaskGiftProgress(giftProgress);
    ASSERT_TRUE(Restart());
    Wait(1.5);
    Settle();
  }
  /// The shipped price of the window task's sub-task `i`.
  int WindowPrice(size_t i) const {
    const Task* window = FindTask(AreaType::bedroom, "window");
    return window && i < window->subTasks.size() ? window->subTasks[i].stars : -1;
  }
  /// Starts the first row's sub-task and saves option 1 in the panel it opens.
  void DoFirstRowsDecoration() {
    OpenTaskBook();
    ASSERT_NE(FirstRow(), nullptr);
    FirstRow()->ActionClicked();
    Wait(0.8);
    Settle();
    ASSERT_TRUE(Shown("DecorOptionPanel"));
    ASSERT_TRUE(Tap(P("DecorOptionPanel/SaveHolder/SaveButton"))) << lastTapError;
    Frames(1);
  }
  std::string GiftText() const { return TextOf("TaskPanel/Card/Gift/Back/Value"); }
  UIDecorOptionPanel* Panel() const { return Ui()->decorOptionPanel.get(); }
};

TEST_F(HouseInterfaceTest, TappingADecoratedItemOpensItsRedecorationAndClosingBringsTheBarBack) {
  StartAndSettle();
  Of<DecorData>(AreaType::bedroom)->SaveData("bed", "bed", 2, false);
  ASSERT_TRUE(Restart());
  Wait(1.5);
  Settle();
  const int stars = GameData::instance->Stars();
  auto* touch = Item(AreaType::bedroom, "bed")->FindChild("touch")->GetComponent<DecorItemTouch>();

  touch->OnItemSelected();
  Wait(0.8);
  ASSERT_TRUE(Shown("DecorOptionPanel"));
  EXPECT_FALSE(Shown("BottomPanel"));
  EXPECT_TRUE(Panel()->redecor);
  EXPECT_EQ(Panel()->selectionId, 2) << "the panel starts on the saved look";
  EXPECT_TRUE(Active(At(P("DecorOptionPanel/OptionsHolder/Options/Option2/Chosen"))));
  for (std::int32_t kind : Panel()->optionsTypes) EXPECT_EQ(kind, 0) << "a redecoration asks no video";
  ASSERT_TRUE(Tap(P("DecorOptionPanel/CancelHolder/CancelButton"))) << lastTapError;
  Frames(1);
  Settle();
  Settle();
  EXPECT_FALSE(Shown("DecorOptionPanel"));
  EXPECT_TRUE(Shown("BottomPanel"));
  EXPECT_EQ(LookNames(AreaType::bedroom, "bed"), std::vector<std::string>{"bedroom_bed_new_2_plain"});

  // A tap while a panel covers the house opens nothing and leaves the bar to that panel.
  OpenTaskBook();
  touch->OnItemSelected();
  EXPECT_FALSE(Shown("DecorOptionPanel"));
  ASSERT_TRUE(Tap(P("TaskPanel/Card/Back"))) << lastTapError;
  Frames(1);
  EXPECT_TRUE(Shown("BottomPanel"));

  touch->OnItemSelected();
  Wait(0.8);
  ASSERT_TRUE(Tap(P("DecorOptionPanel/OptionsHolder/Options/Option3"))) << lastTapError;
  ASSERT_TRUE(Tap(P("DecorOptionPanel/SaveHolder/SaveButton"))) << lastTapError;
  Frames(1);
  EXPECT_FALSE(Shown("DecorOptionPanel"));
  EXPECT_TRUE(Shown("BottomPanel")) << "at once";
  EXPECT_EQ(GameData::instance->Stars(), stars) << "a redecoration is free";
  EXPECT_EQ(Of<DecorData>(AreaType::bedroom)->GetDecorId("bed", "bed"), 3);
  Wait(8.2);
  Settle();
  EXPECT_EQ(LookNames(AreaType::bedroom, "bed"), std::vector<std::string>{"bedroom_bed_new_3_plain"});
}

// The kitchen's catalogue has no unlock task: a player who finished it before the front lawn
// was furnished meets the front lawn's first task at the next visit.
TEST_F(HouseInterfaceTest, AFinishedKitchenLeadsOnToTheFrontLawnAtTheNextVisit) {
  StartAndSettle();
  GameData* data = GameData::instance;
  for (AreaType a : {AreaType::entrance, AreaType::kitchen}) data->SetAreaState(a, AreaState::unlocked);
  data->SetCurrentArea(AreaType::kitchen);
  TaskData* kitchen = Of<TaskData>(AreaType::kitchen);
  kitchen->LoadData();
  for (const Task& t : kitchen->allTasks) {
    const int look = t.type == TaskType::Decor || t.type == TaskType::Single ? 1 : -1;
    for (const SubTask& st : t.subTasks) Of<DecorData>(AreaType::kitchen)->SaveData(t.key, st.key, look, false);
  }
  AssignedTaskData* assigned = GameObject::Find("Records")->GetComponent<AssignedTaskData>();
  while (!assigned->assignedTasks.empty()) assigned->RemoveTask(assigned->assignedTasks.front().key);
  ASSERT_TRUE(Restart());
  Wait(1.5);
  Settle();
  data = GameData::instance;  // the scene's records are new ones
  EXPECT_EQ(data->CurrentArea(), AreaType::front_lawn);
  EXPECT_EQ(data->GetAreaState(AreaType::front_lawn), AreaState::unlocked);
  assigned = GameObject::Find("Records")->GetComponent<AssignedTaskData>();
  ASSERT_EQ(assigned->assignedTasks.size(), 1u);
  EXPECT_EQ(assigned->assignedTasks.front().key, Of<TaskData>(AreaType::front_lawn)->allTasks.front().key);
  EXPECT_FALSE(Active(At(M("CommonPopup")))) << "nothing says the house is done";
}

TEST_F(HouseInterfaceTest, TheTaskIndicatorStartsWithTheHouseAndNoRoutineIsRefused) {
  StartAndSettle();
  ASSERT_EQ(GameObject::Find("Records")->GetComponent<AssignedTaskData>()->assignedTasks.size(), 1u);
  // A return to the house with its task still assigned: nothing is assigned anew.
  Log::Capture log;
  ASSERT_TRUE(Restart());
  Wait(1);
  EXPECT_FALSE(log.Contains("Coroutine couldn't be started")) << log.Count("Coroutine couldn't be started");
  EXPECT_TRUE(Active(Ui()->bottomPanel->indicator->gameObject()));
}

TEST_F(HouseInterfaceTest, AProgressiveRowDrawsOneStepPerSubTask) {
  StartAtTheWindowTask(0);
  OpenTaskBook();
  auto* row = dynamic_cast<UIProgressiveTaskItem*>(FirstRow());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->task.key, "window");
  int steps = 0;
  for (auto& t : row->toggles) steps += Active(t->gameObject()) ? 1 : 0;
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(row->progressText->text, "0/2");
  Shot("task_panel_rows");
}

TEST_F(HouseInterfaceTest, TheGiftBarCountsTheStarsSpentAndAFullBarGivesItsGift) {
  // The window task: the curtain, then the window sill, at the catalogue's prices.
  StartAtTheWindowTask(0);
  const int curtain = WindowPrice(0), sill = WindowPrice(1);
  ASSERT_LT(curtain + sill, 10);
  const int stars = GameData::instance->Stars();
  DoFirstRowsDecoration();
  EXPECT_EQ(GameData::instance->Stars(), stars - curtain);
  Wait(2.5);
  ASSERT_TRUE(Shown("BottomPanel")) << Shown("TaskPanel") << Shown("DecorOptionPanel") << Active(At(M("FreeBearScreen")));
  DoFirstRowsDecoration();
  Wait(2.5);
  ASSERT_TRUE(Shown("BottomPanel")) << Shown("TaskPanel") << Shown("DecorOptionPanel") << Active(At(M("FreeBearScreen")));
  const std::string spent = std::to_string(curtain + sill) + "/10";
  OpenTaskBook();
  EXPECT_EQ(GiftText(), spent);
  ASSERT_TRUE(Tap(P("TaskPanel/Card/Back"))) << lastTapError;
  OpenTaskBook();
  EXPECT_EQ(GiftText(), spent) << "opening the book again counts nothing";
}

TEST_F(HouseInterfaceTest, AFullGiftBarGivesItsGiftAndKeepsWhatLiesBeyond) {
  // One star short of the curtain's price from a full bar: paying it fills the bar with one over.
  StartAtTheWindowTask(0);
  const int curtain = WindowPrice(0);
  ASSERT_GE(curtain, 2);
  GameObject::Find("Records")->GetComponent<GiftData>()->SetTaskGiftProgress(10 - curtain + 1);
  ASSERT_TRUE(Restart());
  Wait(1.5);
  Settle();
  const int before = GameData::instance->Stars();
  DoFirstRowsDecoration();
  EXPECT_EQ(GameObject::Find("Records")->GetComponent<GiftData>()->TaskGiftProgress(), 1) << "one star beyond the full bar";
  EXPECT_TRUE(Active(At(M("FreeBearScreen")))) << "the gift is brought in view";
  Wait(3.5);
  EXPECT_EQ(GameData::instance->Stars(), before - curtain + 1);
  EXPECT_EQ(TextOf("HUDPanel/Stars/StarTxt"), std::to_string(before - curtain + 1));
  // Counted when spent, so a level played before the book is opened again loses nothing.
  ASSERT_TRUE(Restart());
  Wait(1.5);
  OpenTaskBook();
  EXPECT_EQ(GiftText(), "1/10");
}

}  // namespace
}  // namespace lumen::testing
