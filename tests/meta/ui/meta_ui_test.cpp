// The meta interface in the real meta scene: HUD, bottom bar, task book, decor option panel,
// popups and the first-visit guidance, driven by taps as a player would.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "persistence/task_data.h"
#include "meta/tasks/task_assigner.h"
#include "meta/tasks/task_handler.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "meta/ui/tutorial_handler.h"
#include "meta/ui/ui_decor_option_panel.h"
#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_bottom_panel.h"
#include "meta/ui/ui_common_popup.h"
#include "meta/ui/ui_free_bear_screen.h"
#include "meta/ui/ui_task_panel.h"
#include "meta/ui/ui_tutorial_panel.h"
#include "meta/ui/meta_ui_fixture.h"
#include "persistence/assigned_task_data.h"
#include "persistence/decor_data.h"
#include "persistence/gift_data.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace lumen::testing {
namespace {

// Each test starts the meta scene through the fixture, acts on it by tapping object paths or by
// calling a panel or the manager directly, and then checks two sides: what is on screen and what
// GameData or the saved records hold. The start has to come first, because the interface and its
// objects are looked up in the running scene. Waits of set length stand between an action and its
// check, since panels, buttons and looks change over time. Values a start reads, such as prefs and
// tutorial status, are written before that start or restart.
TEST_F(MetaUiTest, TheHudAndBarShowTheBalanceAndTheLevel) {
  Prefs::SetInt("CurrentLevelPreference", 4);
  StartAndSettle();
  ASSERT_NE(Ui(), nullptr);
  EXPECT_EQ(MetaWorldUi::instance.get(), Ui());
  EXPECT_TRUE(Shown("HUDPanel"));
  EXPECT_TRUE(Shown("BottomPanel"));
  EXPECT_EQ(TextOf("HUDPanel/Stars/StarTxt"), std::to_string(GameData::instance->Stars()));
  EXPECT_EQ(TextOf("BottomPanel/PlayHolder/PlayBtn/LevelRow/Level"), "4");
  Shot("hud");
}

// The roof row, left to right: Ads button, star pill, gem pill, event button. The pills' icons
// stick out of their left ends, so they are what must stand clear of the neighbour.
TEST_F(MetaUiTest, TheRoofRowKeepsItsButtonsAndPillsApart) {
  StartAndSettle();
  // Both are switched on by hand so that the row is measured at its fullest, with every neighbour
  // present.
  for (const char* festive : {"HUDPanel/Gems", "MainPanel/EventOption"}) {  // as the festival shows them
    ASSERT_NE(At(P(festive)), nullptr) << festive;
    At(P(festive))->SetActive(true);
  }
  // Lays the canvases out now, with no frame in between, so that the rects read below take in the
  // two objects just switched on.
  Canvas::ForceUpdateCanvases();
  // A missing object is recorded as a failure and gives an empty rect, so the remaining pairs are
  // still measured.
  auto box = [&](const std::string& rest) {
    GameObject* g = At(P(rest));
    auto* rt = g ? dynamic_cast<RectTransform*>(g->transform()) : nullptr;
    EXPECT_NE(rt, nullptr) << rest;
    return rt ? rt->worldRect() : Rect{};
  };
  const Rect ads = box("MainPanel/RemoveAds");
  // Each pair is a left neighbour and what follows it. A pill counts by its whole body when it is
  // on the left and by its icon when it is on the right.
  const Rect row[][2] = {{ads, box("HUDPanel/Stars/Icon")},
                         {box("HUDPanel/Stars"), box("HUDPanel/Gems/Icon")},
                         {box("HUDPanel/Gems"), box("MainPanel/EventOption")}};
  for (const auto& [left, right] : row) {
    // The gap scales with the Ads button: if that button is 100 wide and the left one ends at 110,
    // the right one must start at 120 or later.
    EXPECT_GE(right.x - left.xMax(), ads.width * 0.1f) << left.x << " then " << right.x;
    EXPECT_LT(std::abs(right.center().y - left.center().y), ads.height) << "one row";
  }
}

TEST_F(MetaUiTest, StarAndGemOperationsMoveTheBalanceAndTheLabels) {
  StartAndSettle();
  struct Case {
    const char* what;
    void (UIManager::*op)(int);
    int amount;
    int starDelta, gemDelta;
  };
  // The cases run one after the other on the same balance: 3 stars are added, then 5 used, which
  // leaves 2 fewer than at the start. Stars and gems must not touch each other, hence the zero
  // deltas.
  for (const Case& c : {Case{"add star", &UIManager::AddStar, 3, 3, 0}, Case{"use star", &UIManager::UseStar, 5, -5, 0},
                        Case{"add gem", &UIManager::AddGem, 2, 0, 2}, Case{"use gem", &UIManager::UseGem, 7, 0, -7}}) {
    SCOPED_TRACE(c.what);
    // Read again in each case, because the case before has already moved the balance.
    const int stars = GameData::instance->Stars(), gems = GameData::instance->Gems();
    (Ui()->*c.op)(c.amount);
    EXPECT_EQ(GameData::instance->Stars(), stars + c.starDelta);
    EXPECT_EQ(GameData::instance->Gems(), gems + c.gemDelta);
    EXPECT_EQ(TextOf("HUDPanel/Stars/StarTxt"), std::to_string(GameData::instance->Stars()));
    EXPECT_EQ(TextOf("HUDPanel/Gems/GemTxt"), std::to_string(GameData::instance->Gems()));
  }
}

TEST_F(MetaUiTest, BottomButtonsWaitTheStoredDelayThenSlideIn) {
  struct Case {
    bool written;
    float delay;
  };
  // With nothing stored the delay is 5 s; the second case stores 2 s and must follow that instead.
  for (const Case& c : {Case{false, 5.0f}, Case{true, 2.0f}}) {
    SCOPED_TRACE(c.delay);
    if (c.written) Prefs::SetFloat("bottom_buttons_anim_delay", c.delay);
    // The stored delay has to be in place before the scene comes up, so the second case restarts
    // after writing it.
    ASSERT_TRUE(c.written ? Restart() : StartMeta());
    // Looked up after each start, so that no pointer from before the restart is used.
    auto* play = Ui()->bottomPanel->PlayBtn.get();
    auto* book = Ui()->bottomPanel->TaskBookBtn.get();
    // Checks on both sides of the delay: for 5 s at 4.8 s, with the buttons still 500 out to
    // either side, and at 5.8 s, with the slide over.
    Wait(c.delay - 0.2);
    EXPECT_FLOAT_EQ(play->anchoredPosition().x, 500);
    EXPECT_FLOAT_EQ(book->anchoredPosition().x, -500);
    Wait(1.0);
    EXPECT_NEAR(play->anchoredPosition().x, 0, 1e-3);
    EXPECT_NEAR(book->anchoredPosition().x, 0, 1e-3);
  }
}

TEST_F(MetaUiTest, ANewPlayerPastTheGuidanceGetsTheNextTaskAndSeesItInTheBook) {
  StartAndSettle();
  // The assignment is read from the record itself, before the book is opened, so it cannot be a
  // result of opening it.
  auto* assigned = GameObject::Find("Records")->GetComponent<AssignedTaskData>();
  ASSERT_EQ(assigned->assignedTasks.size(), 1u) << "the first to-do task is assigned at start";
  EXPECT_EQ(assigned->assignedTasks[0].key, "bed");
  EXPECT_TRUE(Active(Ui()->bottomPanel->indicator->gameObject()));
  OpenTaskBook();
  EXPECT_TRUE(Shown("TaskPanel"));
  EXPECT_FALSE(Shown("BottomPanel"));
  EXPECT_TRUE(Shown("HUDPanel"));
  UITaskItemBase* row = FirstRow();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->task.key, "bed");
  EXPECT_EQ(row->description->text, "Decorate the bed");
  // The row shows the price that saving a look will charge, not the player's balance.
  EXPECT_EQ(row->starTxt->text, std::to_string(BedPrice()));
  EXPECT_FALSE(row->icon->sprite.empty()) << "the task's picture";
  Shot("task_panel");

  // Back brings the bar and HUD again; reopening adds no second row.
  ASSERT_TRUE(Tap(P("TaskPanel/Card/Back"))) << lastTapError;
  Frames(1);
  EXPECT_FALSE(Shown("TaskPanel"));
  EXPECT_TRUE(Shown("BottomPanel"));
  OpenTaskBook();
  // Opening the book must reuse or replace its rows; adding to them would give two here.
  EXPECT_EQ(Ui()->taskPanel->taskItems.size(), 1u);
}

TEST_F(MetaUiTest, PickingALookCompletesTheSubTaskChargesItsPriceAndSurvivesARestart) {
  StartAndSettle();
  OpenTaskBook();
  // Taken before the first tap, so that a charge at any later step shows as a difference.
  const int stars = GameData::instance->Stars();
  ASSERT_NE(FirstRow(), nullptr);
  ASSERT_TRUE(Tap(P("TaskPanel/Card/List/Content/NormalItem/Action"))) << lastTapError;
  Wait(0.8);
  Settle();
  EXPECT_FALSE(Shown("TaskPanel"));
  ASSERT_TRUE(Shown("DecorOptionPanel"));
  EXPECT_FALSE(Shown("BottomPanel"));
  // The first look is chosen without a tap, and the room already previews it.
  EXPECT_EQ(Ui()->decorOptionPanel->selectionId, 1);
  EXPECT_TRUE(Active(At(P("DecorOptionPanel/OptionsHolder/Options/Option1/Chosen"))));
  Settle();  // the previews stream in one after the other
  // The whole list is compared, so an old look left beside the new one would fail too.
  EXPECT_EQ(LookNames(AreaType::bedroom, "bed"), std::vector<std::string>{"bedroom_bed_new_1_anim"});
  Shot("decor_option_panel");

  ASSERT_TRUE(Tap(P("DecorOptionPanel/OptionsHolder/Options/Option2"))) << lastTapError;
  Settle();
  EXPECT_EQ(Ui()->decorOptionPanel->selectionId, 2);
  EXPECT_FALSE(Active(At(P("DecorOptionPanel/OptionsHolder/Options/Option1/Chosen"))));
  EXPECT_EQ(GameData::instance->Stars(), stars) << "nothing is charged before the save";
  ASSERT_TRUE(Tap(P("DecorOptionPanel/SaveHolder/SaveButton"))) << lastTapError;
  Frames(1);
  EXPECT_FALSE(Shown("DecorOptionPanel"));
  EXPECT_EQ(GameData::instance->Stars(), stars - BedPrice());
  EXPECT_EQ(TextOf("HUDPanel/Stars/StarTxt"), std::to_string(stars - BedPrice()));
  // Brackets the bar's return: still hidden about 1.8 s after the save, back by about 2.2 s.
  Wait(1.8);
  EXPECT_FALSE(Shown("BottomPanel"));
  Wait(0.4);
  EXPECT_TRUE(Shown("BottomPanel"));
  Settle();
  EXPECT_EQ(LookNames(AreaType::bedroom, "bed"), std::vector<std::string>{"bedroom_bed_new_2_anim"}) << "the new look plays in";

  // The restart drops everything held by the scene, so the look can only come from the save. A
  // loaded look appears in its plain form, without the play-in used when it is chosen.
  ASSERT_TRUE(Restart());
  Settle();
  EXPECT_EQ(LookNames(AreaType::bedroom, "bed"), std::vector<std::string>{"bedroom_bed_new_2_plain"});
}

// The bar is back 2 s after a sub-task and the next task comes 3 s after it: a book opened in
// between shows that task's row as soon as it is assigned.
TEST_F(MetaUiTest, ABookOpenWhenTheNextTaskComesShowsItsRow) {
  StartAndSettle();
  OpenTaskBook();
  ASSERT_TRUE(Tap(P("TaskPanel/Card/List/Content/NormalItem/Action"))) << lastTapError;
  Wait(0.8);
  Settle();
  ASSERT_TRUE(Tap(P("DecorOptionPanel/SaveHolder/SaveButton"))) << lastTapError;
  // Waiting for the bar itself rather than a fixed time opens the book as early as possible, about
  // a second before the next task.
  ASSERT_TRUE(WaitUntil([&] { return Shown("BottomPanel"); }, 3));
  OpenTaskBook();
  // The bed's row is gone once its sub-task is done, so the book is empty in this gap.
  EXPECT_EQ(FirstRow(), nullptr) << "the next task is not assigned yet";
  // About one second of the three is left here, so 1.5 s passes the assignment with the book still
  // open.
  Wait(1.5);
  Settle();
  ASSERT_NE(FirstRow(), nullptr);
  EXPECT_EQ(FirstRow()->task.key, "broom_clean");
  EXPECT_EQ(Ui()->taskPanel->taskItems.size(), 1u);
}

TEST_F(MetaUiTest, CancelPutsTheOldLookBackAndChargesNothing) {
  StartAndSettle();
  OpenTaskBook();
  const int stars = GameData::instance->Stars();
  ASSERT_TRUE(Tap(P("TaskPanel/Card/List/Content/NormalItem/Action"))) << lastTapError;
  Wait(0.8);
  Settle();
  // A look other than the default is previewed, so cancelling has a real change to undo.
  ASSERT_TRUE(Tap(P("DecorOptionPanel/OptionsHolder/Options/Option3"))) << lastTapError;
  Settle();
  ASSERT_TRUE(Tap(P("DecorOptionPanel/CancelHolder/CancelButton"))) << lastTapError;
  Frames(1);
  Settle();
  EXPECT_FALSE(Shown("DecorOptionPanel"));
  // Unlike a save, which keeps the bar away for 2 s, a cancel has nothing to play in.
  EXPECT_TRUE(Shown("BottomPanel")) << "at once";
  EXPECT_TRUE(Shown("HUDPanel"));
  EXPECT_EQ(GameData::instance->Stars(), stars);
  EXPECT_TRUE(Active(Item(AreaType::bedroom, "bed")->FindChild("old")));
}

TEST_F(MetaUiTest, OptionKindsAreReadFromTheCatalogueAndBadEntriesCountAsFree) {
  StartAndSettle();
  // The parser is called directly on the panel, which need not be open.
  UIDecorOptionPanel* panel = Ui()->decorOptionPanel.get();
  struct Case {
    const char* text;
    std::array<std::int32_t, 3> kinds;
  };
  // A bad entry keeps its place: "x,1" gives 0 then 1, and the missing third becomes 0. Spaces are
  // ignored, a number other than 0 or 1 counts as 0, and a fourth entry is dropped.
  for (const Case& c : {Case{"0,0,1", {0, 0, 1}}, Case{" 1 , 0 ", {1, 0, 0}}, Case{"x,1", {0, 1, 0}},
                        Case{"2,0,1", {0, 0, 1}}, Case{"", {0, 0, 0}}, Case{"1,1,1,1", {1, 1, 1}}}) {
    SCOPED_TRACE(c.text);
    panel->subTask.optionsTypes = std::string(c.text);
    // The same panel serves each case, so old kinds must be cleared: the empty text follows a case
    // ending in 1 and still has to give three zeros.
    panel->SetOptionsTypes();
    EXPECT_EQ(panel->optionsTypes, c.kinds);
  }
}

TEST_F(MetaUiTest, AVideoLookWithoutAnAdServiceIsGrantedAtOnce) {
  StartAndSettle();
  OpenTaskBook();
  ASSERT_TRUE(Tap(P("TaskPanel/Card/List/Content/NormalItem/Action"))) << lastTapError;
  Wait(0.8);
  Settle();
  // The kinds count from 0 while the options count from 1, so index 2 is Option3.
  ASSERT_EQ(Ui()->decorOptionPanel->optionsTypes[2], 1) << "the bed's third look is a video look";
  ASSERT_TRUE(Tap(P("DecorOptionPanel/OptionsHolder/Options/Option3"))) << lastTapError;
  Frames(1);
  EXPECT_TRUE(Active(At(P("DecorOptionPanel/OptionsHolder/Options/Option3/ChosenVideo"))));
  ASSERT_TRUE(Tap(P("DecorOptionPanel/SaveHolder/SaveButton"))) << lastTapError;
  Frames(1);
  EXPECT_FALSE(Shown("DecorOptionPanel"));
  // The saved id is the option's number counted from 1.
  EXPECT_EQ(Of<DecorData>(AreaType::bedroom)->GetDecorId("bed", "bed"), 3);
}

TEST_F(MetaUiTest, TooFewStarsOpenTheNotEnoughStarsPopup) {
  StartAndSettle();
  // Set before the tap, because the balance is checked when the task is started, ahead of any
  // choice of look.
  GameData::instance->SetStars(0);
  OpenTaskBook();
  ASSERT_TRUE(Tap(P("TaskPanel/Card/List/Content/NormalItem/Action"))) << lastTapError;
  Frames(1);
  EXPECT_TRUE(Active(At(M("NotEnoughStarsPopup"))));
  EXPECT_FALSE(Shown("DecorOptionPanel"));
  // A refused task must leave no price pending that a later save could charge.
  EXPECT_EQ(Ui()->StarsToUse, 0);
  Shot("not_enough_stars");
  ASSERT_TRUE(Tap(M("NotEnoughStarsPopup/Card/Close"))) << lastTapError;
  Frames(1);
  EXPECT_FALSE(Active(At(M("NotEnoughStarsPopup"))));
  EXPECT_TRUE(Shown("BottomPanel"));
}

TEST_F(MetaUiTest, TheCommonPopupShowsTheCompletedMessageOnTwoLines) {
  StartAndSettle();
  Ui()->commonPopup->Show("Completed", "All areas completed! \nNew areas will be updated shortly..");
  Frames(2);
  EXPECT_TRUE(Active(At(M("CommonPopup"))));
  EXPECT_EQ(TextAt(M("CommonPopup/Card/Header/Title")), "Completed");
  Shot("common_popup");
  ASSERT_TRUE(Tap(M("CommonPopup/Card/Ok"))) << lastTapError;
  Frames(1);
  EXPECT_FALSE(Active(At(M("CommonPopup"))));
}

TEST_F(MetaUiTest, TheFreeBearFliesToTheStarsAndGivesOneStar) {
  StartAndSettle();
  const int stars = GameData::instance->Stars();
  Ui()->freeBearScreen->Show();
  Frames(2);
  Shot("free_bear");
  // Brackets the reward: no star yet after 1.9 s of the flight, and by 3.4 s it is counted and the
  // screen has closed itself.
  Wait(1.9);
  EXPECT_EQ(GameData::instance->Stars(), stars);
  Wait(1.5);
  EXPECT_EQ(GameData::instance->Stars(), stars + 1);
  EXPECT_FALSE(Active(At(M("FreeBearScreen"))));
  EXPECT_TRUE(Shown("BottomPanel"));
}

TEST_F(MetaUiTest, AFreshInstallOpensWithTheStoryAndTheFirstReturnWithHelp) {
  // Has to come before the start, which decides from the player's record whether the story is
  // told.
  ForgetPlayerRecord();
  ASSERT_TRUE(StartMeta());
  Wait(0.5);
  EXPECT_TRUE(Shown("StoryPanel"));
  EXPECT_FALSE(Shown("HUDPanel"));
  EXPECT_FALSE(Shown("BottomPanel"));
  Wait(5);
  Shot("story");

  // Back from level 1: the help screen, then the tutorial pointer at the task book.
  GameData::instance->SetTutorialStatus(1);
  Prefs::SetInt("CurrentLevelPreference", 2);
  ASSERT_TRUE(Restart());
  Wait(4);
  EXPECT_TRUE(Shown("HelpPanel"));
  EXPECT_FALSE(Shown("StoryPanel"));
  Shot("help");
  ASSERT_TRUE(Tap(P("HelpPanel/TapToContinue"))) << lastTapError;
  Settle();
  EXPECT_EQ(GameData::instance->HelpStatus(), 1);
  EXPECT_TRUE(Shown("TutorialPanel/TaskBook"));
  EXPECT_TRUE(Shown("BottomPanel"));
  // Gives the bar time to come to rest before its button is tapped.
  Wait(1);
  OpenTaskBook();
  Wait(1.5);
  Settle();
  EXPECT_TRUE(Shown("TutorialPanel/TaskItem")) << "the first row is highlighted";
  // Back is off while the pointer is on the row, so the player cannot leave the book in the middle
  // of the guidance.
  EXPECT_FALSE(Ui()->taskPanel->backButton->interactable);
  Shot("tutorial");
}

}  // namespace
}  // namespace lumen::testing
