/*
 * Drives one bedroom area through its task cycle: a catalogue written to disk is loaded, a task is
 * assigned, its sub-tasks are reported done, and the task is retired and followed by the next.
 * Build has to come first in a test, because the fixture's pointers stay null until it has wired
 * the objects. After that, Complete raises the events and the engine is stepped by frames or
 * seconds so that the handler's delayed work can run. Results are read from the assigned list, the
 * recorded assignment events, the log and the popup rig.
 */
#include <gtest/gtest.h>

#include "meta/events/event_broker.h"
#include "meta/tasks/task_assigner.h"
#include "meta/tasks/task_handler.h"
#include "meta/ui/meta_ui_rig.h"
#include "meta/world/area.h"
#include "persistence/assigned_task_data.h"
#include "persistence/decor_data.h"
#include "persistence/task_data.h"
#include "services/analytics_manager.h"
#include "platform/core/di_container.h"
#include "platform/core/engine_fixture.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input_system.h"
#include "platform/save/save_file.h"
#include "platform/save/scoped_save_dirs.h"

namespace lumen {
namespace {

// Each pair is a sub-task's key and its id. The id matters to the analytics test, where {"lamp",
// 12} is reported as "task_12_lamp".
Task MakeTask(const std::string& key, std::vector<std::pair<std::string, int>> subs) {
  Task t;
  t.key = key;
  t.desc = "Do " + key;
  for (auto& [k, id] : subs) {
    t.subTasks.emplace_back(k, 1);
    t.subTasks.back().id = id;
  }
  return t;
}

// The meta scene's task side: one area (bedroom) with its records, the assigned list, the
// assigner and the handler, wired as the scene's injection would.
class TaskFlow : public testing::EngineTest {
 protected:
  test::ScopedSaveDirs dirs;
  AssignedTaskData* assigned = nullptr;
  TaskAssigner* assigner = nullptr;
  TaskHandler* handler = nullptr;
  DecorData* decor = nullptr;
  TaskData* taskData = nullptr;
  // Keys in the order their assignment events arrived. A task assigned twice would appear twice,
  // so comparing the whole vector also rules out surplus assignments.
  std::vector<std::string> assignedEvents;
  std::unique_ptr<testing::MetaUiRig> rig;
  Subscription taskAssigned_;
  // Reads through the rig, so it can be called only once Build has made it.
  std::vector<std::string>& popups() { return rig->popup->shown; }

  void OnTaskAssignedHandler(const Task& task) { assignedEvents.push_back(task.key); }

  // The object is switched off while the component is added, so that fileSettings is in place
  // before the record becomes active. A second record on the same object switches the components
  // already there off and on as well.
  template <class T>
  T* AddRecord(GameObject* go, const std::string& fileName, FilePath where) {
    go->SetActive(false);
    T* r = go->AddComponent<T>();
    r->fileSettings = {fileName, where};
    go->SetActive(true);
    return r;
  }

  void Build(const std::vector<Task>& catalogue) {
    // This has to be the file the TaskData record below names as "Tasks/bedroom.json" under
    // Resources, and it must exist before LoadData runs.
    auto path = dirs.content() / "Resources" / "Tasks" / "bedroom.json";
    SaveFile(SaveSettings{SaveLocation::File, path.string(), {}}).Save("task_data", catalogue);

    GameObject* meta = GameObject::Create("TaskSystem");
    assigned = AddRecord<AssignedTaskData>(meta, "assigned_task_data.json", FilePath::PersistentData);
    assigner = meta->AddComponent<TaskAssigner>();
    handler = meta->AddComponent<TaskHandler>();
    assigner->Init(assigned);
    handler->Init(assigner, assigned);

    GameObject* area = GameObject::Create("bedroom");
    decor = AddRecord<DecorData>(area, "bedroom_decor_data.json", FilePath::PersistentData);
    taskData = AddRecord<TaskData>(area, "Tasks/bedroom.json", FilePath::Resources);
    taskData->Construct(assigned);
    // The area saves the options chosen in it to its record.
    Area* bedroom = area->AddComponent<Area>();
    bedroom->Construct(nullptr, handler, assigner);
    decor->SetAreaType(AreaType::bedroom);
    // The order matters: the catalogue is loaded first, the to-do list is then worked out against
    // the decor record, and only then do the handler and the assigner receive the result.
    taskData->LoadData();
    taskData->SetToDoTasks(decor);
    handler->SetTaskData(taskData, decor);
    assigner->SetTaskData(taskData);

    taskAssigned_ = EventBroker::OnTaskAssigned.Subscribe(this, &TaskFlow::OnTaskAssignedHandler);
    rig = std::make_unique<testing::MetaUiRig>();
    engine.StepFrames(1);  // scene start
  }

  // Ends the fixture's own subscription and, with the rig, the one the rig holds, while the
  // objects their handlers point to still exist.
  void TearDown() override {
    taskAssigned_.Reset();
    rig.reset();
  }

  // What the executors do for a sub-task: report it, then save it.
  void Complete(const std::string& taskKey, size_t subTask, int option) {
    // The subTask argument is an index into the task's list, not a sub-task id, and it is not
    // range-checked. A failed assertion here leaves only this helper; the calling test goes on.
    const Task* task = taskData->FindTask(taskKey);
    ASSERT_NE(task, nullptr);
    const SubTask& s = task->subTasks[subTask];
    EventBroker::CallOnSubTaskCompleted(AreaType::bedroom, *task, s, option);
    EventBroker::CallOnTaskDataSaved(AreaType::bedroom, task->key, s.key, option, false);
  }
};

TEST_F(TaskFlow, TaskIsRetiredOneFrameAfterItsLastSubTaskAndTheNextAssigned3sLater) {
  Build({MakeTask("bed", {{"bed", 1}, {"pillow", 2}}), MakeTask("lamp", {{"lamp", 3}})});
  assigner->AssignTask();
  EXPECT_EQ(assignedEvents, std::vector<std::string>{"bed"});
  EXPECT_TRUE(assigned->ContainsTask("bed"));
  EXPECT_TRUE(log.Contains("AssignTask --> toDoTasks.Count :: 1"));

  Complete("bed", 0, 2);
  engine.StepFrames(1);
  EXPECT_FALSE(handler->IsCurrentTaskCompleted());
  // Longer than the 3 s pause, so a retirement wrongly started by the first sub-task would show up
  // here.
  engine.StepSeconds(4);
  EXPECT_TRUE(assigned->ContainsTask("bed")) << "half done: still assigned";
  EXPECT_EQ(assignedEvents.size(), 1u);

  Complete("bed", 1, 1);
  EXPECT_TRUE(assigned->ContainsTask("bed")) << "the check waits one frame";
  engine.StepFrames(1);
  EXPECT_FALSE(assigned->ContainsTask("bed"));
  // A second record on the same file settings sees what is on disk rather than what is in memory.
  // It belongs to no object, so Awake is called by hand.
  AssignedTaskData reread;
  reread.fileSettings = assigned->fileSettings;
  reread.Awake();
  EXPECT_FALSE(reread.ContainsTask("bed")) << "the removal is saved at once";
  // 2.9 s and then 0.2 s more bracket the pause: nothing at 2.9, the next task by 3.1.
  engine.StepSeconds(2.9);
  EXPECT_EQ(assignedEvents.size(), 1u);
  engine.StepSeconds(0.2);
  EXPECT_EQ(assignedEvents, (std::vector<std::string>{"bed", "lamp"}));
  EXPECT_TRUE(assigned->ContainsTask("lamp"));
  // The counts outlive the task's retirement. Options 2 and 1 were saved for indexes 0 and 1;
  // index 2 lies past the last sub-task and gives 0.
  EXPECT_EQ(handler->GetProgress("bed"), 2);
  EXPECT_EQ(handler->GetDecorId("bed", 0), 2);
  EXPECT_EQ(handler->GetDecorId("bed", 1), 1);
  EXPECT_EQ(handler->GetDecorId("bed", 2), 0);
}

TEST_F(TaskFlow, FinishingTheLastTaskReportsAnEmptyListAndShowsTheCompletedPopup) {
  Build({MakeTask("lamp", {{"lamp", 3}})});
  assigner->AssignTask();
  Complete("lamp", 0, -1);
  // Covers the one-frame check and the 3 s pause after it.
  engine.StepSeconds(3.2);
  EXPECT_EQ(log.Count("error: All tasks of area is completed! Unlock next area OR reset current area."), 1u);
  EXPECT_TRUE(log.Contains("info: AssignTask --> toDoTasks.Count :: 0"));
  ASSERT_EQ(popups().size(), 1u);
  EXPECT_EQ(popups()[0], "Completed|All areas completed! \nNew areas will be updated shortly..");
  EXPECT_TRUE(rig->PopupShown());
  EXPECT_TRUE(assigned->assignedTasks.empty());

  Destroy(rig->ui->gameObject());
  assigner->AssignTask();  // no meta UI: only the log line
  EXPECT_EQ(popups().size(), 1u);
}

TEST_F(TaskFlow, AnalyticsNamesTheAreaAndTheSubTask) {
  Build({MakeTask("lamp", {{"lamp", 12}}), MakeTask("bed", {{"bed", 3}})});
  Complete("lamp", 0, 1);
  EXPECT_EQ(handler->currentTaskKey, "lamp") << "no analytics: the rest still happens";

  // The analytics service as the main scene binds it.
  auto* analytics = GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
  DiContainer project;
  Scene* scene = handler->gameObject()->scene();
  // The service is bound in the scene's own container if there is one, otherwise in the local
  // project container.
  DiContainer* bindings = scene && scene->container() ? scene->container() : &project;
  bindings->BindComponent(typeid(AnalyticsManager), analytics);
  engine.scenes().SetContainer(&project);
  struct Case {
    AreaType area;
    const char* task;
    const char* expected;
  };
  // The kitchen case reports a bedroom task under another area, which shows that the event name
  // follows the area passed in the event.
  for (const Case& c :
       {Case{AreaType::kitchen, "lamp", "event :: kitchen_task_completed, param :: task_details, value :: task_12_lamp"},
        Case{AreaType::bedroom, "bed", "event :: bedroom_task_completed, param :: task_details, value :: task_3_bed"}}) {
    log.Clear();
    const Task* task = taskData->FindTask(c.task);
    // Nothing is saved here, so the current keys checked below must come from the completion event
    // alone.
    EventBroker::CallOnSubTaskCompleted(c.area, *task, task->subTasks[0], 1);
    EXPECT_EQ(log.Count(c.expected), 1u) << c.expected;
    EXPECT_EQ(handler->currentTaskKey, c.task);
    EXPECT_EQ(handler->currentSubTaskKey, task->subTasks[0].key);
  }
  // The project container is a local of this test, so the scene manager has to let go of it before
  // it is destroyed.
  engine.scenes().SetContainer(nullptr);
}

TEST_F(TaskFlow, NoCurrentTaskIsNeverCompleted) {
  Build({MakeTask("bed", {{"bed", 1}})});
  EXPECT_FALSE(handler->IsCurrentTaskCompleted());
  EXPECT_TRUE(log.Contains("error: task == null: currentTaskKey :: "));
  // A key the catalogue lacks behaves like the empty one above: no task is found, and progress and
  // decor id fall back to 0.
  handler->currentTaskKey = "from_another_area";
  EXPECT_EQ(handler->GetCurrentTask(), nullptr);
  EXPECT_TRUE(log.Contains("task == null: currentTaskKey :: from_another_area"));
  EXPECT_EQ(handler->GetProgress("from_another_area"), 0);
  EXPECT_EQ(handler->GetDecorId("from_another_area", 0), 0);
}

// Two sub-tasks reported in one frame both find the task finished when their frame comes;
// the task is still retired once and one next task follows.
TEST_F(TaskFlow, TwoCompletionsInOneFrameRetireTheTaskOnceAndAssignOneNext) {
  // The third task is there to be caught: if both completions led to an assignment, "rug" would
  // follow "lamp".
  Build({MakeTask("bed", {{"bed", 1}, {"pillow", 2}}), MakeTask("lamp", {{"lamp", 3}}), MakeTask("rug", {{"rug", 4}})});
  assigner->AssignTask();
  Complete("bed", 0, 1);
  Complete("bed", 1, 1);
  engine.StepFrames(1);
  EXPECT_FALSE(assigned->ContainsTask("bed"));
  engine.StepSeconds(3.2);
  EXPECT_EQ(assignedEvents, (std::vector<std::string>{"bed", "lamp"}));
  EXPECT_FALSE(assigned->ContainsTask("rug")) << "one finished task, one next task";
}

TEST_F(TaskFlow, HandlerDestroyedDuringThePauseAssignsNothing) {
  Build({MakeTask("lamp", {{"lamp", 3}}), MakeTask("bed", {{"bed", 1}})});
  assigner->AssignTask();
  Complete("lamp", 0, -1);
  engine.StepFrames(1);
  EXPECT_FALSE(assigned->ContainsTask("lamp"));
  // The assigner and the assigned list sit on the same object and go with it, so only the recorded
  // events are examined afterwards.
  Destroy(handler->gameObject());
  engine.StepSeconds(4);
  EXPECT_EQ(assignedEvents, std::vector<std::string>{"lamp"});
}

}  // namespace
}  // namespace lumen

namespace lumen {
namespace {
class TaskShortcut : public TaskFlow {};

TEST_F(TaskShortcut, ReleasingKeyAAssignsTheNextTask) {
  engine.AddSystem(std::make_unique<InputSystem>());
  Build({MakeTask("bed", {{"bed", 1}}), MakeTask("lamp", {{"lamp", 3}})});
  // The key stays down for two frames to show that neither the press nor holding it assigns a
  // task; the release below does so within one frame.
  Input::QueueKey(KeyCode::A, true);
  engine.StepFrames(2);
  EXPECT_TRUE(assignedEvents.empty()) << "pressing is not enough";
  Input::QueueKey(KeyCode::A, false);
  engine.StepFrames(1);
  EXPECT_EQ(assignedEvents, std::vector<std::string>{"bed"});
}
}  // namespace
}  // namespace lumen
