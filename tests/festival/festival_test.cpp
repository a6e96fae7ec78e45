// The festival on the real meta scene: its clock and flags, progress read from the decoration
// record, the unlock, the task list, the decoration panel's payment and the tutorial.
#include <gtest/gtest.h>

#include <algorithm>

#include "festival/event_area_manager.h"
#include "festival/ui_earn_diyas_popup.h"
#include "festival/ui_event_decor_option_panel.h"
#include "festival/ui_event_lock_popup.h"
#include "festival/ui_event_progressive_task_item.h"
#include "festival/ui_event_task_item_base.h"
#include "festival/ui_event_task_popup.h"
#include "festival/ui_event_tutorial_panel.h"
#include "festival/festival_fixture.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace lumen::testing {
namespace {

// Checks the festival's rules against the loaded meta scene, from the day count to the gems paid
// for a look. The tests set the clock, preferences and saved looks, start or restart the scene
// where the code reads them at its start, and then compare manager results, flags and visible
// panels. Ui() supplies a recorder of the calls made to the main interface, which stands behind
// the counts of "event button on" and similar. FestivalListTest below builds on this class and
// begins with the festival already open.
class FestivalTest : public FestivalFixture {
 public:
  bool Shown(Component* c) const { return c && c->gameObject()->activeInHierarchy(); }
  std::string TextOf(const Ref<Text>& t) const { return t ? t->text : "<none>"; }
  void Press(const Ref<Button>& b) {
    // A fatal assertion leaves just this helper; the calling test goes on, but the press on an
    // empty reference is avoided.
    ASSERT_TRUE(b);
    b->Press();
  }
};

TEST_F(FestivalTest, DaysLeftCountWholeDaysAndTheOfferAddsSeven) {
  struct Case {
    DateTime now;
    int offer;
    int days;
  };
  // The offer's seven days are added after the cut to whole days. On 20 November at 10:00 the end
  // is 5 days and 10 hours past, which gives -5, and with the offer -5 + 7 = 2. Moving the end to
  // 22 November first would leave 1 day and 14 hours, so 1.
  const Case cases[] = {
      {DateTime(2021, 11, 14, 23), 0, 0},  // less than a day left
      {DateTime(2021, 11, 13, 23), 0, 1},
      {DateTime(2021, 11, 1, 0), 0, 14},
      {DateTime(2021, 11, 20, 10), 0, -5},  // truncated toward zero after the end
      {DateTime(2021, 11, 20, 10), 1, 2},
      {DateTime(2021, 11, 14, 23), 1, 7},
  };
  // One start serves the whole table, because GetRemainingDays looks at the clock and the offer
  // preference when it is called.
  ASSERT_TRUE(StartMeta());
  for (const Case& c : cases) {
    Clock::Override(c.now);
    Prefs::SetInt("event_offer", c.offer);
    EXPECT_EQ(EventTimeManager::instance->GetRemainingDays(), c.days) << c.now.ToString() << " offer " << c.offer;
  }
}

TEST_F(FestivalTest, TheEndDateIsTheSettingsAssetsAndABadAssetFallsBackToTheShippedOne) {
  EXPECT_EQ(EventTimeManager::ReadEndDate("festival.json"), DateTime(2021, 11, 15));
  Log::Capture log;
  // The fallback equals the date in the asset, so the value alone cannot tell the two apart; the
  // logged error below does.
  EXPECT_EQ(EventTimeManager::ReadEndDate("no_such_festival.json"), DateTime(2021, 11, 15));
  EXPECT_FALSE(log.Errors().empty());
}

TEST_F(FestivalTest, TheMetaStartEndsTheFestivalOnceForGood) {
  struct Case {
    DateTime now;
    int startFlag;
  };
  // The festival closes when no whole day is left, not at the end date itself. At 23:00 on 13
  // November one whole day remains and the flag stays 1; a day later an hour remains, the count is
  // 0 and the start clears the flag.
  for (const Case& c : {Case{DateTime(2021, 11, 13, 23), 1}, Case{DateTime(2021, 11, 14, 23), 0}}) {
    Clock::Override(c.now);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(GameData::instance->DiwaliEventStart(), c.startFlag) << c.now.ToString();
  }
  // Ended; a later buyer has days left again, but the festival stays closed.
  Prefs::SetInt("event_offer", 1);
  // With the offer the count is -5 + 7 = 2 again, yet the flag stored as 0 by the previous start
  // is not raised.
  Clock::Override(DateTime(2021, 11, 20, 10));
  ASSERT_TRUE(Restart());
  EXPECT_EQ(EventTimeManager::instance->GetRemainingDays(), 2);
  EXPECT_EQ(GameData::instance->DiwaliEventStart(), 0);
  // The default of 1 matters: a key that was never written would read as 1 and fail the check.
  EXPECT_EQ(Prefs::GetInt("diwali_event_start", 1), 0) << "the level complete screen's key";
}

TEST_F(FestivalTest, AnUnlockedEntranceOpensTheFestivalATenthOfASecondAfterTheStart) {
  struct Case {
    const char* name;
    AreaState entrance;
    int tutorialStatus;
    int lock;
    bool tutorial;
  };
  // The entrance alone decides the lock flag, and the tutorial needs both an unlocked entrance and
  // status 0.
  const Case cases[] = {
      {"locked entrance", AreaState::locked, 0, 0, false},
      {"first time", AreaState::unlocked, 0, 1, true},
      {"tutorial seen", AreaState::unlocked, 1, 1, false},
  };
  for (const Case& c : cases) {
    // This first start exists to give GameData a place to take the row's state. The scene is then
    // unloaded and loaded again so that its start sees that state.
    ASSERT_TRUE(StartMeta());
    GameData::instance->SetAreaState(AreaType::entrance, c.entrance);
    GameData::instance->SetEventTutorialStatus(c.tutorialStatus);
    // The flag lives in the preferences and survives a reload, so an earlier row's 1 would
    // otherwise satisfy the next one.
    Prefs::SetInt("diwali_event_lock", 0);
    engine.scenes().UnloadAll();
    Frames(1);
    ui = nullptr;
    // Loaded directly and followed by a single frame, so that the check for "too early" falls
    // before the tenth of a second has passed.
    ASSERT_TRUE(engine.scenes().LoadMainScene("Meta"));
    Frames(1);
    Ui();
    EXPECT_EQ(GameData::instance->DiwaliEventLock(), 0) << c.name << ": too early";
    // Just over the delay of 0.1 s, which the frame already run also counts towards.
    Wait(0.12);
    EXPECT_EQ(GameData::instance->DiwaliEventLock(), c.lock) << c.name;
    EXPECT_EQ(ui->Count("event button on"), c.tutorial ? 1 : 0) << c.name;
    EXPECT_EQ(Shown(UIEventTutorialPanel::instance), c.tutorial) << c.name;
    engine.scenes().UnloadAll();
    Frames(1);
    ui = nullptr;
  }
}

TEST_F(FestivalTest, StartingAnUnlockAreaSubTaskSetsTheLockFlagAtOnce) {
  ASSERT_TRUE(StartMeta());
  Ui();
  const Task* bed = FindTask(AreaType::bedroom, "bed");
  // Goes through the same broker event as the unlock below, which shows that the kind of task
  // makes the difference and not the event.
  EventBroker::CallDoTask(AreaType::bedroom, *bed, bed->subTasks.front(), 0, false);
  EXPECT_EQ(GameData::instance->DiwaliEventLock(), 0) << "a decoration opens nothing";
  const Task* unlock = FindTask(AreaType::bedroom, "unlock_entrance");
  EventBroker::CallDoTask(AreaType::bedroom, *unlock, unlock->subTasks.front(), 0, false);
  // No time passes between the call and this check; unlike the opening at scene start, this path
  // has no delay.
  EXPECT_EQ(GameData::instance->DiwaliEventLock(), 1);
  // The level complete screen reads the flag straight from the preference store.
  EXPECT_EQ(Prefs::GetInt("diwali_event_lock", 0), 1);
  EXPECT_EQ(ui->Count("event button on"), 1);
  EXPECT_TRUE(Shown(UIEventTutorialPanel::instance));
}

TEST_F(FestivalTest, ProgressCountsTheSubTasksOnTheFestiveLook) {
  struct Case {
    std::vector<int> looks;  // saved looks of the window's two sub-tasks, none for no record
    int progress;
    bool completed;
    int nextLook;
    bool normalLookLeft;
  };
  // Progress is the number of sub-tasks on look 4, and it doubles as the index of the next one to
  // offer. For {4, 2} it is 1, so GetDecorId reads the second sub-task and returns its look 2; for
  // {1, 3} it is 0 and returns 1. For {4, 4} index 2 lies past the end and gives 0, as does a
  // missing record. The last column is true while a recorded sub-task still has a normal look.
  const Case cases[] = {
      {{4, 2}, 1, false, 2, true},
      {{1, 3}, 0, false, 1, true},
      {{4, 4}, 2, true, 0, false},
      {{}, 0, false, 0, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Restart());
    // Empties the record first, so that the row without looks really has none and the other rows
    // hold just the window.
    Bedroom()->tasks.clear();
    const char* subs[] = {"curtain", "window_sill"};
    for (size_t i = 0; i < c.looks.size(); ++i) Bedroom()->SaveData("window", subs[i], c.looks[i], false);
    const std::string what = c.looks.empty() ? "no record" : std::to_string(c.looks[0]) + "," + std::to_string(c.looks[1]);
    EXPECT_EQ(Tasks()->GetProgress("window"), c.progress) << what;
    EXPECT_EQ(Tasks()->IsTaskCompleted("window"), c.completed) << what;
    EXPECT_EQ(Tasks()->GetDecorId("window", c.progress), c.nextLook) << what;
    EXPECT_EQ(Tasks()->IsTaskCompletedWithoutEvent("window"), c.normalLookLeft) << what;
  }
  EXPECT_EQ(Tasks()->GetSubTaskGems("window", "window_sill"), 30);  // the sill's own price, not the curtain's
  EXPECT_EQ(Tasks()->GetTaskDescription("lamp"), "Put up a lantern");
  // An unknown key is answered with 0 and exactly one error, whose text is compared in full.
  Log::Capture log;
  EXPECT_EQ(Tasks()->GetSubTaskCount("nope"), 0);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"task == null --> taskKey :: nope"});
}

TEST_F(FestivalTest, TheLockPopupCountsTheTasksLeft) {
  struct Case {
    int toDo, assigned;
    std::string text;
    float fill;
  };
  // Tasks left are those to do plus those assigned, and the bar fills with the rest of the ten in
  // the catalogue: 3 + 1 = 4 left gives (10 - 4) / 10 = 0.6, and 1 left gives 0.9. The wording
  // also turns from "tasks" to "task" at exactly 1, but not at 0.
  const Case cases[] = {
      {3, 1, "Complete 4 more tasks to unlock the Diwali Event.", 0.6f},
      {0, 1, "Complete 1 more task to unlock the Diwali Event.", 0.9f},
      {0, 0, "Complete 0 more tasks to unlock the Diwali Event.", 1.0f},
  };
  ASSERT_TRUE(StartMeta());
  TaskData* catalogue = Tasks()->taskData.get();
  AssignedTaskData* assigned = GameObject::Find("Records")->GetComponent<AssignedTaskData>();
  // A copy, not a reference: the loop replaces the contents of allTasks, and a reference into it
  // would not survive that.
  const Task sample = catalogue->allTasks.front();
  for (const Case& c : cases) {
    catalogue->allTasks.assign(10, sample);
    catalogue->toDoTasks.clear();
    for (int i = 0; i < c.toDo; ++i) catalogue->toDoTasks.push_back(&catalogue->allTasks[i]);
    assigned->assignedTasks.assign(c.assigned, sample);
    UIEventLockPopup::instance->Show();
    EXPECT_TRUE(Shown(UIEventLockPopup::instance));
    EXPECT_EQ(TextOf(UIEventLockPopup::instance->description), c.text);
    EXPECT_NEAR(UIEventLockPopup::instance->progress->fillAmount(), c.fill, 1e-5) << c.text;
  }
}

// Tests of the task list and the decoration panel behind it, starting from an open festival. Open
// and Row show the list again whenever they are called, and showing rebuilds the rows from the
// record, so a row pointer should be used before the next call and not kept across it.
class FestivalListTest : public FestivalTest {
 public:
  void SetUp() override { StartOpenFestival(); }
  /// Opens the task list and lets its rows arrive.
  std::vector<UIEventTaskItemBase*> Open() {
    UIEventTaskPopup::instance->Show();
    Settle();
    std::vector<UIEventTaskItemBase*> rows;
    // Skips empty entries. The popup keeps ownership of the rows; the result just points at them.
    for (auto& r : UIEventTaskPopup::instance->taskItems)
      if (r) rows.push_back(r.get());
    return rows;
  }
  static std::vector<std::string> Keys(const std::vector<UIEventTaskItemBase*>& rows) {
    std::vector<std::string> keys;
    for (auto* r : rows) keys.push_back(r->task.key);
    // Sorted, so that the comparisons do not depend on the order of the rows on screen.
    std::sort(keys.begin(), keys.end());
    return keys;
  }
  UIEventTaskItemBase* Row(const std::string& key) {
    // Returns null for a task that is not listed, which some tests use to prove that a finished
    // task is gone.
    for (UIEventTaskItemBase* r : Open())
      if (r->task.key == key) return r;
    return nullptr;
  }
};

TEST_F(FestivalListTest, TheListHoldsTheDecorAndSingleTasksNotYetFestive) {
  // A fifth decoration task beside the area's four; two of them fully festive.
  TaskData* catalogue = Tasks()->Catalogue();
  Task mirror = *catalogue->FindTask("bed");
  mirror.key = "mirror";
  mirror.subTasks.front().key = "mirror";
  catalogue->allTasks.push_back(mirror);
  catalogue->toDoTasks.clear();
  Bedroom()->SaveData("bed", "bed", 4, true);
  Bedroom()->SaveData("lamp", "lamp", 4, true);
  auto rows = Open();
  // Five tasks less the festive bed and lamp. The mirror has no saved record and is still listed,
  // as having none counts as progress 0.
  EXPECT_EQ(Keys(rows), (std::vector<std::string>{"mirror", "plant", "window"}));
  EXPECT_EQ(TextOf(UIEventTaskPopup::instance->eventRemainingDays), "13 days");
  EXPECT_EQ(ui->calls.back(), "bottom bar off");
  for (auto* r : rows) EXPECT_EQ(r->transform()->localScale().x, 0.95f);
  // Reopening rebuilds the list from the record.
  Bedroom()->SaveData("plant", "plant", 4, true);
  rows = Open();
  EXPECT_EQ(Keys(rows), (std::vector<std::string>{"mirror", "window"}));
}

TEST_F(FestivalListTest, APartlyFestiveTaskOffersItsNextSubTask) {
  // The catalogue hands out const tasks; the cast lets the test change the sill's price in place,
  // where the row will read it.
  Task* window = const_cast<Task*>(Tasks()->FindTask("window"));
  ASSERT_EQ(window->subTasks.at(1).key, "window_sill");
  // With both prices equal, a row that wrongly used the first sub-task would go unnoticed.
  window->subTasks[1].gems = 7;  // apart from the first sub-task's price
  Bedroom()->SaveData("window", "curtain", 4, true);
  auto* row = dynamic_cast<UIEventProgressiveTaskItem*>(Row("window"));
  ASSERT_NE(row, nullptr);
  // The curtain is on look 4 and the sill is not, hence 1 of 2, the first toggle on and the second
  // off.
  EXPECT_EQ(TextOf(row->progressText), "1/2");
  EXPECT_EQ(TextOf(row->gemTxt), "7");
  EXPECT_EQ(TextOf(row->description), "Hang festive curtains");
  ASSERT_GE(row->toggles.size(), 2u);
  EXPECT_TRUE(row->toggles[0]->isOn);
  EXPECT_FALSE(row->toggles[1]->isOn);
  EXPECT_FALSE(EventAreaManager::SpriteKey(EventAreaManager::instance->GetPopupThumb("window")).empty());
  EXPECT_EQ(row->icon->sprite, "bedroom_event_thumbs/window_event_thumb_popup");

  // Tapping it closes the list and opens the panel on the second sub-task's festive look.
  Press(row->action);
  EXPECT_FALSE(Shown(UIEventTaskPopup::instance));
  UIEventDecorOptionPanel* panel = UIEventDecorOptionPanel::instance;
  ASSERT_TRUE(Shown(panel));
  EXPECT_EQ(panel->subTaskKey, "window_sill");
  // decorId is the look the sill has now, kept for a cancel, and selectionId the festive look on
  // offer. Something is already placed there, so redecor is true.
  EXPECT_EQ(panel->decorId, 1);
  EXPECT_EQ(panel->selectionId, 4);
  EXPECT_TRUE(panel->redecor);
  EXPECT_EQ(TextOf(panel->gemsTxt), "7");
  EXPECT_EQ(TextOf(panel->descTxt), "Hang festive curtains");
}

TEST_F(FestivalListTest, SavingChargesTheExactPriceOrSendsThePlayerToEarnGems) {
  struct Case {
    int gems;
    int tutorialStatus;
    int gemsAfter;
    int look;
    bool earnPopup;
    bool okButton;
  };
  ASSERT_NE(Row("bed"), nullptr);
  // Read from the row, so that the table follows the catalogue's price instead of repeating it.
  const int price = Row("bed")->task.subTasks.front().gems;
  // Gems at or above the price are charged exactly: price + 7 leaves 7. One gem short charges
  // nothing, keeps look 1 and opens the earn popup, whose button depends on the tutorial status:
  // ok once it is seen, continue while it is not.
  const Case cases[] = {
      {price, 1, 0, 4, false, false},
      {price + 7, 1, 7, 4, false, false},
      {price - 1, 1, price - 1, 1, true, true},
      {price - 1, 0, price - 1, 1, true, false},
  };
  for (const Case& c : cases) {
    // Back on its first normal look, in the record and in the house.
    EventBroker::CallOnTaskDataSaved(AreaType::bedroom, "bed", "bed", 1, true);
    ASSERT_TRUE(ShowsLook("bed", "bedroom_bed_new_1_plain"));
    GameData::instance->SetGems(c.gems);
    GameData::instance->SetEventTutorialStatus(c.tutorialStatus);
    Press(Row("bed")->action);
    UIEventDecorOptionPanel* panel = UIEventDecorOptionPanel::instance;
    ASSERT_TRUE(Shown(panel));
    // The festive look is shown before payment, in its animated form. After saving, the plain form
    // of whichever look the record holds must stand there.
    EXPECT_TRUE(ShowsLook("bed", "bedroom_bed_new_4_anim")) << "preview";
    Press(panel->saveBtn);
    const std::string what = std::to_string(c.gems) + " gems";
    // The panel closes whether or not the gems were enough.
    EXPECT_FALSE(Shown(panel)) << what;
    EXPECT_EQ(GameData::instance->Gems(), c.gemsAfter) << what;
    EXPECT_EQ(Bedroom()->GetDecorId("bed", "bed"), c.look) << what;
    EXPECT_TRUE(ShowsLook("bed", "bedroom_bed_new_" + std::to_string(c.look) + "_plain"))
        << what << ": " << ::testing::PrintToString(LookNames(AreaType::bedroom, "bed"));
    UIEarnDiyasPopup* earn = UIEarnDiyasPopup::instance;
    EXPECT_EQ(Shown(earn), c.earnPopup) << what;
    if (c.earnPopup) {
      EXPECT_EQ(earn->okBtn->gameObject()->activeSelf(), c.okButton) << what;
      EXPECT_EQ(earn->continueBtn->gameObject()->activeSelf(), !c.okButton) << what;
      // Closed by hand, or it would still be showing when the next row checks for it.
      earn->Hide();
    }
  }
  // A fully festive task leaves the list.
  Bedroom()->SaveData("bed", "bed", 4, true);
  EXPECT_EQ(Row("bed"), nullptr);
}

TEST_F(FestivalListTest, ABoughtFestiveSingleItemReplacesItsLookAndKeepsItAfterARestart) {
  ASSERT_NE(Row("plant"), nullptr);
  // Seven gems over the price, so the remainder of 7 shows that the price was taken once and in
  // full.
  GameData::instance->SetGems(Row("plant")->task.subTasks.front().gems + 7);
  Press(Row("plant")->action);
  Press(UIEventDecorOptionPanel::instance->saveBtn);
  EXPECT_EQ(GameData::instance->Gems(), 7);
  EXPECT_TRUE(ShowsLook("plant", "bedroom_plant_new_4_plain"));
  // Rebuilds the house from the saved record, which proves that the look was stored and not just
  // displayed.
  ASSERT_TRUE(Restart());
  EXPECT_TRUE(ShowsLook("plant", "bedroom_plant_new_4_plain"));
}

TEST_F(FestivalListTest, CancelRestoresTheLookTheItemHad) {
  Press(Row("lamp")->action);
  EXPECT_TRUE(ShowsLook("lamp", "bedroom_lamp_new_4_anim"));
  // A known balance, so that a charge made on cancel would show.
  GameData::instance->SetGems(100);
  Press(UIEventDecorOptionPanel::instance->cancelBtn);
  EXPECT_FALSE(Shown(UIEventDecorOptionPanel::instance));
  // Cancel has to undo the preview in the scene as well as leave the record and the gems alone.
  EXPECT_TRUE(ShowsLook("lamp", "bedroom_lamp_new_1_plain"));
  EXPECT_EQ(GameData::instance->Gems(), 100);
  EXPECT_EQ(Bedroom()->GetDecorId("lamp", "lamp"), 1);
}

TEST_F(FestivalTest, TheTutorialPointsAtTheEventButtonThenTheGemsThenEndsWithContinue) {
  ASSERT_TRUE(StartMeta());
  Ui();
  UIEventTutorialPanel* tutorial = UIEventTutorialPanel::instance;
  // Shown directly, without an unlock, so the tutorial status is still the unseen one when the
  // earn popup opens.
  tutorial->Show();
  EXPECT_TRUE(Shown(tutorial));
  EXPECT_TRUE(tutorial->eventBtn->activeSelf());
  EXPECT_FALSE(tutorial->hudGems->activeSelf());
  Frames(1);
  // Pressed through the scene's own objects by name, so the wiring from button to handler is
  // covered too.
  tutorial->eventBtn->FindChild("button")->GetComponent<Button>()->Press();
  EXPECT_FALSE(tutorial->eventBtn->activeSelf());
  EXPECT_TRUE(tutorial->hudGems->activeSelf());
  Frames(1);
  tutorial->hudGems->FindChild("Bubble")->FindChild("continue")->GetComponent<Button>()->Press();
  EXPECT_FALSE(Shown(tutorial));
  EXPECT_FALSE(tutorial->hudGems->activeSelf());
  UIEarnDiyasPopup* earn = UIEarnDiyasPopup::instance;
  ASSERT_TRUE(Shown(earn));
  // The popup offers continue instead of ok because the tutorial has not been completed yet.
  EXPECT_TRUE(earn->continueBtn->gameObject()->activeSelf());
  EXPECT_FALSE(earn->okBtn->gameObject()->activeSelf());
  Frames(1);
  Press(earn->continueBtn);
  EXPECT_FALSE(Shown(earn));
  // Continue is what finishes the tutorial: it turns the gem counter on and stores status 1, which
  // keeps the panel away at later starts.
  EXPECT_EQ(ui->Count("hud gems on"), 1);
  EXPECT_EQ(GameData::instance->EventTutorialStatus(), 1);
}

}  // namespace
}  // namespace lumen::testing
