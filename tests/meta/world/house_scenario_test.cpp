// One sub-task of every kind driven end to end through DoTask, as the task rows and the decor
// panel would drive it, then the saved house read back after a restart.
#include <gtest/gtest.h>

#include "meta/tasks/task_assigner.h"
#include "meta/tasks/task_handler.h"
#include "meta/world/decor_item.h"
#include "meta/world/house_fixture.h"
#include "persistence/assigned_task_data.h"

namespace lumen::testing {
namespace {

class HouseScenarioTest : public HouseFixture {
 public:
  void Start(const std::string& taskKey) {
    const Task* task = FindTask(AreaType::bedroom, taskKey);
    ASSERT_NE(task, nullptr) << taskKey;
    const int progress = TaskHandler::instance->GetProgress(taskKey);
    const SubTask& next = task->subTasks[static_cast<size_t>(progress)];
    EventBroker::CallDoTask(AreaType::bedroom, *task, next, TaskHandler::instance->GetDecorId(taskKey, progress), false);
  }
};

TEST_F(HouseScenarioTest, EveryKindOfSubTaskIsSavedAndShownAgainAfterARestart) {
  ASSERT_TRUE(StartMeta());
  auto* ui = GameObject::CreateInScene("UI", Scenes().GetActiveScene())->AddComponent<RecordingUi>();
  MetaWorldUi::instance = ui;

  // Decor: the executor opens the panel; the player looks at option 3, then takes option 2.
  Start("bed");
  ASSERT_EQ(ui->panels.size(), 1u);
  EXPECT_EQ(ui->panels[0].selectionId, 1);
  EventBroker::CallOnOptionSelected(AreaType::bedroom, "bed", 3, false);
  Settle();
  Settle();
  EventBroker::CallOnOptionSelected(AreaType::bedroom, "bed", 2, false);
  const Task* bed = FindTask(AreaType::bedroom, "bed");
  EventBroker::CallOnSubTaskCompleted(AreaType::bedroom, *bed, bed->subTasks[0], 2);
  EventBroker::CallOnTaskDataSaved(AreaType::bedroom, "bed", "bed", 2, false);
  Wait(8.2);
  Settle();
  EXPECT_EQ(LookNames(AreaType::bedroom, "bed"), std::vector<std::string>{"bedroom_bed_new_2_plain"});

  Start("broom_clean");
  Start("cover_remove");
  Start("box_clean");
  Start("plant");
  Wait(6.5);
  Settle();
  Start("box_clean");  // the second heap
  Wait(5.5);
  Start("unlock_entrance");
  Wait(0.5);
  EXPECT_EQ(GameData::instance->CurrentArea(), AreaType::entrance);

  ASSERT_TRUE(Restart());
  DecorData* decor = Of<DecorData>(AreaType::bedroom);
  struct Saved {
    const char* task;
    const char* subTask;
    int value;
  };
  for (const Saved& s : {Saved{"bed", "bed", 2}, {"broom_clean", "broom", -1}, {"cover_remove", "cover", -1},
                         {"box_clean", "box_1", -1}, {"box_clean", "box_2", -1}, {"plant", "plant", 1},
                         {"unlock_entrance", "entrance", -1}})
    EXPECT_EQ(decor->GetDecorId(s.task, s.subTask), s.value) << s.task << "/" << s.subTask;
  EXPECT_TRUE(decor->CoverRemoved);
  EXPECT_TRUE(decor->BroomCleaned);
  EXPECT_EQ(GameData::instance->CurrentArea(), AreaType::entrance);
  EXPECT_EQ(GameData::instance->GetAreaState(AreaType::entrance), AreaState::unlocked);
  EXPECT_FALSE(Active(Of<AreaView>(AreaType::entrance)->locked.get()));

  // The house as it was left.
  EXPECT_EQ(LookNames(AreaType::bedroom, "bed"), std::vector<std::string>{"bedroom_bed_new_2_plain"});
  EXPECT_EQ(LookNames(AreaType::bedroom, "plant"), std::vector<std::string>{"bedroom_plant_new_1_plain"});
  EXPECT_FALSE(Active(Item(AreaType::bedroom, "plant")->FindChild("old")));
  EXPECT_FALSE(Active(Item(AreaType::bedroom, "box_1")));
  EXPECT_FALSE(Active(Item(AreaType::bedroom, "box_2")));
  EXPECT_FALSE(Active(Item(AreaType::bedroom, "bed")->FindChild("waste")));
  EXPECT_FALSE(Active(Item(AreaType::bedroom, "lamp")->FindChild("cover_1")));
  EXPECT_TRUE(Active(Item(AreaType::bedroom, "lamp")->FindChild("old"))) << "not decorated yet";
  // Both areas are unlocked; the entrance, now current, owns the task list.
  EXPECT_EQ(TaskHandler::instance->GetTaskData(), Of<TaskData>(AreaType::entrance));
  std::vector<std::string> left;
  for (const Task* t : Of<TaskData>(AreaType::bedroom)->toDoTasks) left.push_back(t->key);
  // Each finished task handed out the next one 3 s later: the window is assigned, the lamp waits.
  EXPECT_EQ(left, (std::vector<std::string>{"lamp"}));
  auto* assigned = GameObject::Find("Records")->GetComponent<AssignedTaskData>();
  EXPECT_TRUE(assigned->ContainsTask("window"));
}

}  // namespace
}  // namespace lumen::testing
