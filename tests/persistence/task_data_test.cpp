/*
 * Checks how an area's list of open tasks is worked out from three sources: its catalogue, the
 * tasks already assigned and the saved decoration progress. The catalogue is written first,
 * Construct hands over the assigned record, LoadData reads the catalogue and SetToDoTasks then
 * filters it. The last test covers the assigned record alone across restarts.
 */
#include "persistence/task_data.h"

#include <gtest/gtest.h>

#include "persistence/assigned_task_data.h"
#include "persistence/decor_data.h"
#include "persistence/records_fixture.h"
#include "platform/core/log.h"
#include "platform/save/save_file.h"

namespace lumen {
namespace {

// Each sub-task costs one star and has no options text, as the keyed SubTask constructor leaves it
// absent.
Task MakeTask(const std::string& key, const std::vector<std::string>& subKeys) {
  Task t;
  t.key = key;
  t.desc = "Do " + key;
  for (const auto& s : subKeys) t.subTasks.emplace_back(s, 1);
  return t;
}

class TaskDataTest : public test::RecordsFixture {
 protected:
  // Written below Resources in the content folder, where a record opened as "Tasks/area.json" with
  // FilePath::Resources looks for it. The key "task_data" must match the one LoadData reads.
  void WriteCatalogue(const std::vector<Task>& tasks) {
    auto path = dirs.content() / "Resources" / "Tasks" / "area.json";
    SaveFile(SaveSettings{SaveLocation::File, path.string(), {}}).Save("task_data", tasks);
  }

  std::vector<std::string> ToDoKeys(const TaskData& data) {
    std::vector<std::string> keys;
    for (const Task* t : data.toDoTasks) keys.push_back(t->key);
    return keys;
  }
};

TEST_F(TaskDataTest, ToDoListLeavesOutAssignedAndFinishedTasks) {
  WriteCatalogue({MakeTask("fresh", {"a"}), MakeTask("assigned", {"a"}), MakeTask("partial", {"a", "b", "c"}),
                  MakeTask("finished", {"a", "b"}), MakeTask("odd_keys", {"a", "b"}), MakeTask("last", {"z"})});
  auto assigned = Open<AssignedTaskData>("assigned.json");
  assigned->AddTask(MakeTask("assigned", {"a"}));
  auto decor = Open<DecorData>("decor.json");
  decor->SaveData("partial", "b", 1, false);
  decor->SaveData("finished", "b", 2, false);
  // Saved in the opposite order to the catalogue, and followed by a sub-task the catalogue lacks;
  // neither keeps the task from counting as finished.
  decor->SaveData("finished", "a", 1, false);
  decor->SaveData("finished", "not_in_catalogue", 3, false);
  decor->SaveData("odd_keys", "a", 1, false);
  // Two sub-tasks are now saved and the catalogue also has two, but "b" is not among them.
  // Comparing counts would call the task finished; matching keys keeps it open.
  decor->SaveData("odd_keys", "stale", 1, false);
  decor->SaveData("gone_from_catalogue", "x", 1, false);

  auto data = Open<TaskData>("Tasks/area.json", FilePath::Resources);
  data->Construct(assigned.get());
  Log::Capture log;
  data->LoadData();
  data->SetToDoTasks(decor.get());
  EXPECT_EQ(ToDoKeys(*data), (std::vector<std::string>{"fresh", "partial", "odd_keys", "last"}));
  // Both calls log their own name as an error even in a normal run, so the exact list also shows
  // that nothing else was reported.
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"--LoadData--", "--SetToDoTasks--"}));
  EXPECT_EQ(data->decorData, decor.get());
  // The addresses are compared, not the contents, so a list of equal copies would fail.
  for (const Task* t : data->toDoTasks) EXPECT_EQ(t, data->FindTask(t->key)) << "shares the catalogue's records";
}

// The house's areas share task keys: a finished "box_clean" of an earlier area must leave the
// current area's assigned "box_clean" alone.
TEST_F(TaskDataTest, AnotherAreasAssignedTaskOfTheSameKeyIsLeftAlone) {
  WriteCatalogue({MakeTask("box_clean", {"box_1"}), MakeTask("lamp", {"lamp"})});
  auto assigned = Open<AssignedTaskData>("assigned.json");
  assigned->AddTask(MakeTask("box_clean", {"box_1"}));
  auto decor = Open<DecorData>("decor.json");
  decor->SaveData("box_clean", "box_1", -1, false);

  auto data = Open<TaskData>("Tasks/area.json", FilePath::Resources);
  data->Construct(assigned.get());
  Log::Capture log;
  data->LoadData();
  // With current set to false the finished task still leaves the open list, but the assigned
  // record is not touched.
  data->SetToDoTasks(decor.get(), /*current=*/false);
  EXPECT_TRUE(assigned->ContainsTask("box_clean"));
  EXPECT_EQ(ToDoKeys(*data), (std::vector<std::string>{"lamp"}));
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"--LoadData--", "--SetToDoTasks--"}));

  data->LoadData();
  data->SetToDoTasks(decor.get());  // the current area's own finished task is retired
  EXPECT_FALSE(assigned->ContainsTask("box_clean"));
}

TEST_F(TaskDataTest, MissingCatalogueGivesEmptyLists) {
  auto data = Open<TaskData>("Tasks/none.json", FilePath::Resources);
  data->LoadData();
  // A null decor record is accepted here, where the catalogue is empty.
  data->SetToDoTasks(nullptr);
  EXPECT_TRUE(data->allTasks.empty());
  EXPECT_TRUE(data->toDoTasks.empty());
}

TEST_F(TaskDataTest, AssignedTasksSurviveARestartAndUnknownRemovalsWriteNothing) {
  auto assigned = Open<AssignedTaskData>("assigned.json");
  assigned->RemoveTask("nothing");
  // Removing an unknown key must not even create the file.
  EXPECT_FALSE(std::filesystem::exists(dirs.saves() / "assigned.json"));

  Task bed = MakeTask("bed", {"bed", "pillow"});
  // The first sub-task has no options text and the second has one, so the comparison after the
  // restart covers both forms.
  bed.subTasks[1].optionsTypes = "0,1,0";
  assigned->AddTask(bed);
  assigned->AddTask(MakeTask("lamp", {"lamp"}));
  auto restarted = Open<AssignedTaskData>("assigned.json");
  EXPECT_TRUE(restarted->ContainsTask("bed"));
  EXPECT_EQ(restarted->assignedTasks.front(), bed) << "a complete copy of the task";

  restarted->RemoveTask("bed");
  EXPECT_FALSE(Open<AssignedTaskData>("assigned.json")->ContainsTask("bed"));
  EXPECT_TRUE(Open<AssignedTaskData>("assigned.json")->ContainsTask("lamp"));
}

}  // namespace
}  // namespace lumen
