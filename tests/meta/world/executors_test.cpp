// The six executors: each takes only its own kind of sub-task from DoTask and announces it in
// the order the rest of the meta game relies on.
#include <gtest/gtest.h>

#include "platform/render/camera.h"

#include "meta/world/house_fixture.h"
#include "platform/interaction/touch_camera.h"

namespace lumen::testing {
namespace {

// Sends bedroom sub-tasks through DoTask and records what the broker announces in response, so a
// test can compare whole event sequences. SetUp loads the house first, then subscribes and
// installs the recording interface. Each handler turns its event into one line of text in the
// shared list, which keeps the order across different event types. Decor tasks leave that list
// empty and show up in the recorded panels instead.
class ExecutorsTest : public HouseFixture {
 public:
  void SetUp() override {
    ASSERT_TRUE(StartMeta());
    subscriptions_.push_back(EventBroker::OnSingleTaskCompleted.Subscribe(this, &ExecutorsTest::Single));
    subscriptions_.push_back(EventBroker::OnBoxClean.Subscribe(this, &ExecutorsTest::Box));
    subscriptions_.push_back(EventBroker::OnBroomClean.Subscribe(this, &ExecutorsTest::Broom));
    subscriptions_.push_back(EventBroker::OnDustCoverRemove.Subscribe(this, &ExecutorsTest::Cover));
    subscriptions_.push_back(EventBroker::OnUnlockArea.Subscribe(this, &ExecutorsTest::Unlock));
    subscriptions_.push_back(EventBroker::OnSubTaskCompleted.Subscribe(this, &ExecutorsTest::Completed));
    subscriptions_.push_back(EventBroker::OnTaskDataSaved.Subscribe(this, &ExecutorsTest::Saved));
    ui = GameObject::CreateInScene("UI", Scenes().GetActiveScene())->AddComponent<RecordingUi>();
    MetaWorldUi::instance = ui;
  }
  // The handlers write into this object, so the subscriptions end before the fixture is taken
  // apart.
  void TearDown() override { subscriptions_.clear(); }
  void Single(AreaType a, const std::string& k) { events.push_back("single " + AreaTypeName(a) + " " + k); }
  void Box(AreaType a, const std::string& k) { events.push_back("box " + AreaTypeName(a) + " " + k); }
  void Broom(AreaType a) { events.push_back("broom " + AreaTypeName(a)); }
  void Cover(AreaType a) { events.push_back("cover " + AreaTypeName(a)); }
  void Unlock(AreaType a) { events.push_back("unlock " + AreaTypeName(a)); }
  void Completed(AreaType a, const Task& t, const SubTask& s, int id) {
    events.push_back("completed " + AreaTypeName(a) + " " + t.key + "/" + s.key + " " + std::to_string(id));
  }
  void Saved(AreaType a, const std::string& t, const std::string& s, int id, bool redecor) {
    events.push_back("saved " + AreaTypeName(a) + " " + t + "/" + s + " " + std::to_string(id) + (redecor ? " redecor" : ""));
  }
  // Sends the first sub-task only, so "box_clean" means box_1. An unknown key fails here and
  // returns before the dispatch, but an ASSERT leaves just this helper and the calling test runs
  // on.
  void Do(const std::string& taskKey, int decorId = 0) {
    const Task* task = FindTask(AreaType::bedroom, taskKey);
    ASSERT_NE(task, nullptr) << taskKey;
    EventBroker::CallDoTask(AreaType::bedroom, *task, task->subTasks.front(), decorId, false);
  }
  std::vector<std::string> events;
  std::vector<Subscription> subscriptions_;
  RecordingUi* ui = nullptr;
};

TEST_F(ExecutorsTest, EachKindReachesOnlyItsOwnExecutor) {
  struct Case {
    const char* task;
    std::vector<std::string> events;
  };
  // Whole sequences are compared, so order counts: the kind's own event, then completed, then
  // saved. The single item is recorded with value 1, box, broom, cover and unlock with -1.
  // Unlocking the entrance is announced for the bedroom, the area that owns the task.
  const Case cases[] = {
      {"plant", {"single bedroom plant", "completed bedroom plant/plant 1", "saved bedroom plant/plant 1"}},
      {"box_clean", {"box bedroom box_1", "completed bedroom box_clean/box_1 -1", "saved bedroom box_clean/box_1 -1"}},
      {"broom_clean", {"broom bedroom", "completed bedroom broom_clean/broom -1", "saved bedroom broom_clean/broom -1"}},
      {"cover_remove", {"cover bedroom", "completed bedroom cover_remove/cover -1", "saved bedroom cover_remove/cover -1"}},
      {"unlock_entrance",
       {"unlock bedroom", "completed bedroom unlock_entrance/entrance -1", "saved bedroom unlock_entrance/entrance -1"}},
      {"bed", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    // The cases share one scene, so both records are emptied before each. No frame runs in
    // between, so the delayed area change of "unlock_entrance" does not reach the "bed" case.
    events.clear();
    ui->panels.clear();
    Do(c.task);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(ui->panels.size(), std::string(c.task) == "bed" ? 1u : 0u) << "only decor tasks open the panel";
  }
}

// The task is built by hand, with no catalogue entry behind it, so its type alone has to make the
// executors pass it over.
TEST_F(ExecutorsTest, KindsWithoutAnExecutorFindNoTaker) {
  for (TaskType type : {TaskType::None, TaskType::GreetPerson, TaskType::WatchVideo}) {
    Task task;
    task.key = "visit";
    task.type = type;
    task.subTasks.push_back(SubTask("visit", 1));
    EventBroker::CallDoTask(AreaType::bedroom, task, task.subTasks.front(), 0, false);
  }
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(ui->panels.empty());
}

TEST_F(ExecutorsTest, DecorTasksHighlightTheSavedOptionOrTheFirst) {
  // Decor id 0 means nothing is chosen yet: the panel highlights option 1 but still receives 0. A
  // saved 3 is passed on and highlighted as it is.
  Do("bed", 0);
  Do("bed", 3);
  ASSERT_EQ(ui->panels.size(), 2u);
  EXPECT_EQ(ui->panels[0].selectionId, 1);
  EXPECT_EQ(ui->panels[0].decorId, 0);
  EXPECT_EQ(ui->panels[1].selectionId, 3);
  EXPECT_EQ(ui->panels[1].subTask, "bed");
  EXPECT_TRUE(events.empty()) << "the panel, not the executor, completes a decor sub-task";
}

TEST_F(ExecutorsTest, DecorAndSingleTasksMoveTheCameraToTheItem) {
  for (const char* key : {"lamp", "plant"}) {
    SCOPED_TRACE(key);
    // A zoom set by hand beforehand, so that the check against defaultSize shows the move resets
    // the zoom as well as the position.
    CameraController::instance->touch()->SetZoom(4);
    Do(key);
    Wait(0.6);
    Vector3 item = Item(AreaType::bedroom, key)->transform()->position();
    // Centred on the item as far as the drawn world allows: the item is in view.
    const Rect view = CameraController::instance->GetComponent<Camera>()->worldRect();
    EXPECT_TRUE(view.Contains({item.x, item.y})) << item.x << "," << item.y;
    EXPECT_NEAR(CameraController::instance->touch()->zoom(), CameraController::instance->defaultSize, 1e-3);
  }
}

TEST_F(ExecutorsTest, AnUnlockTaskOpensTheNextAreaATenthOfASecondLater) {
  Do("unlock_entrance");
  EXPECT_EQ(events.front(), "unlock bedroom") << "the events come at once";
  EXPECT_EQ(GameData::instance->CurrentArea(), AreaType::bedroom);
  // The two waits bracket the 0.1 s delay: at 0.05 s the bedroom is still current, at 0.15 s the
  // entrance has taken over.
  Wait(0.05);
  EXPECT_EQ(GameData::instance->CurrentArea(), AreaType::bedroom);
  Wait(0.1);
  EXPECT_EQ(GameData::instance->CurrentArea(), AreaType::entrance);
  EXPECT_EQ(GameData::instance->GetAreaState(AreaType::entrance), AreaState::unlocked);
}

TEST_F(ExecutorsTest, ADisabledExecutorIsDeafAndHearsAgainOnceEnabled) {
  GameObject* executors = GameObject::Find("Executors");
  executors->SetActive(false);
  Do("broom_clean");
  EXPECT_TRUE(events.empty());
  executors->SetActive(true);
  Do("broom_clean");
  Do("bed");
  // One set of broom events from two requests: the one sent while disabled is not replayed, and
  // enabling again does not subscribe twice.
  EXPECT_EQ(events, (std::vector<std::string>{"broom bedroom", "completed bedroom broom_clean/broom -1",
                                              "saved bedroom broom_clean/broom -1"}));
  EXPECT_EQ(ui->panels.size(), 1u);
}

}  // namespace
}  // namespace lumen::testing
