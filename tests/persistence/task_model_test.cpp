/*
 * Checks the plain task types without any save file: which item kind a task is shown as, what a
 * new sub-task holds, how tasks and progress pass through JSON, and how area names map to values.
 * The JSON rules are the delicate part, since a missing field, a null and a wrong kind each lead
 * to a different result.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "persistence/area_type.h"
#include "persistence/task.h"
#include "persistence/task_progress.h"
#include "persistence/task_type_converter.h"

namespace lumen {
namespace {

Task MakeTask(TaskType type, size_t subTasks) {
  Task t;
  t.type = type;
  for (size_t i = 0; i < subTasks; ++i) t.subTasks.emplace_back("s" + std::to_string(i), 1);
  return t;
}

// Types with an item kind of their own keep it whatever their size: UnlockArea with three
// sub-tasks is still UnlockArea. The others go by count, so 0 or 1 gives Normal and 2 gives
// Progressive.
TEST(TaskTypeConverter, ItemKindByTypeThenBySubTaskCount) {
  struct Case {
    TaskType type;
    size_t subTasks;
    TaskItemType item;
  };
  for (const Case& c : std::initializer_list<Case>{{TaskType::Decor, 1, TaskItemType::Normal},
                                                    {TaskType::Decor, 2, TaskItemType::Progressive},
                                                    {TaskType::Single, 0, TaskItemType::Normal},
                                                    {TaskType::UnlockArea, 3, TaskItemType::UnlockArea},
                                                    {TaskType::WatchVideo, 1, TaskItemType::WatchVideo},
                                                    {TaskType::BoxClean, 2, TaskItemType::Progressive}})
    EXPECT_EQ(TaskTypeConverter::GetTaskItem(MakeTask(c.type, c.subTasks)), c.item)
        << static_cast<int>(c.type) << " with " << c.subTasks;
}

// The two constructors differ in the options text: the plain form starts with "0,0,0", the keyed
// form has none.
TEST(TaskRecords, DefaultsOfBothSubTaskForms) {
  SubTask plain;
  EXPECT_EQ(plain.stars, 1);
  EXPECT_EQ(plain.optionsTypes, std::optional<std::string>("0,0,0"));
  SubTask keyed("lamp", 3);
  EXPECT_EQ(keyed.stars, 3);
  EXPECT_EQ(keyed.gems, 0);
  EXPECT_EQ(keyed.id, 0);
  EXPECT_FALSE(keyed.optionsTypes.has_value());
  EXPECT_EQ(Task{}.type, TaskType::Decor);
}

TEST(TaskRecords, RoundTripKeepsEveryFieldAndAnAbsentOptionsText) {
  Task t{"bed", "Decorate", "Festive", TaskType::Single, {SubTask("bed", 2), SubTask()}};
  t.subTasks[1].id = 4;
  nlohmann::json j = t;
  // The absent text must be written as an explicit null. If the field were left out, reading would
  // fill in "0,0,0" and the task would no longer equal the original.
  EXPECT_TRUE(j["subTasks"][0]["optionsTypes"].is_null());
  EXPECT_EQ(j["type"], 5) << "enumerations are stored as numbers";
  EXPECT_EQ(j.get<Task>(), t);

  TaskProgress p("bed", SubTaskProgress("bed", -1));
  EXPECT_EQ(nlohmann::json(p).get<TaskProgress>(), p);
}

TEST(TaskRecords, MissingFieldsTakeDefaultsAndWrongKindsThrow) {
  auto sub = nlohmann::json::parse(R"({"key":"k"})").get<SubTask>();
  EXPECT_EQ(sub.stars, 1);
  EXPECT_EQ(sub.optionsTypes, std::optional<std::string>("0,0,0"));
  // Three mismatches are tried: a number for text, an object for a list and a list for an object.
  EXPECT_THROW(nlohmann::json::parse(R"({"key":3})").get<SubTask>(), std::exception);
  EXPECT_THROW(nlohmann::json::parse(R"({"subTasks":{}})").get<Task>(), std::exception);
  EXPECT_THROW(nlohmann::json::parse(R"([1])").get<TaskProgress>(), std::exception);
}

// Area states are saved under these names, so renaming one would lose the states already stored
// under the old name.
TEST(AreaType, NamesAreTheSaveKeys) {
  EXPECT_EQ(AreaTypeName(AreaType::bedroom), "bedroom");
  EXPECT_EQ(AreaTypeName(AreaType::front_lawn), "front_lawn");
  // A value without a name gives its digits instead of failing.
  EXPECT_EQ(AreaTypeName(static_cast<AreaType>(0)), "0");
  EXPECT_EQ(AreaTypeFromName("kitchen"), AreaType::kitchen);
  EXPECT_EQ(AreaTypeFromName("Kitchen"), std::nullopt);
}

}  // namespace
}  // namespace lumen
