/*
 * Checks how decoration choices are saved, replaced and read back. The tests open a record through
 * the fixture, write with SaveData and then look at the task list, GetDecorId or the flags.
 * Opening the same file name a second time stands for a restart, so what the second record shows
 * has come from disk.
 */
#include "persistence/decor_data.h"

#include <gtest/gtest.h>

#include "persistence/records_fixture.h"
#include "platform/save/save_file.h"

namespace lumen {
namespace {

using Progress = std::vector<TaskProgress>;

TaskProgress P(std::string key, std::vector<SubTaskProgress> subs) {
  TaskProgress p;
  p.key = std::move(key);
  p.subTasks = std::move(subs);
  return p;
}

class DecorDataTest : public test::RecordsFixture {};

TEST_F(DecorDataTest, SavingAppendsInOrderAndReplacesInPlace) {
  struct Step {
    const char* task;
    const char* sub;
    int value;
    bool redecor;
  };
  // The steps run in order on one record, and expected is the whole list afterwards, so the order
  // of tasks and of sub-tasks counts.
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Progress expected;
  };
  const std::vector<Case> cases = {
      {"two sub-tasks in order", {{"t", "a", 2, false}, {"t", "b", 1, false}},
       {P("t", {{"a", 2}, {"b", 1}})}},
      {"same sub-task again replaces", {{"t", "a", 2, false}, {"t", "b", 1, false}, {"t", "a", 3, false}},
       {P("t", {{"a", 3}, {"b", 1}})}},
      {"a second task is appended", {{"t", "a", 2, false}, {"u", "x", -1, false}},
       {P("t", {{"a", 2}}), P("u", {{"x", -1}})}},
      {"redecoration changes a saved option", {{"t", "a", 2, false}, {"t", "a", 4, true}},
       {P("t", {{"a", 4}})}},
      {"redecoration without a saved option is ignored", {{"t", "a", 2, false}, {"t", "b", 4, true}, {"v", "c", 4, true}},
       {P("t", {{"a", 2}})}},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A file for each case (decor_0.json, decor_1.json and so on) keeps the choices of one case
    // out of the next.
    std::string file = "decor_" + std::to_string(n++) + ".json";
    auto decor = Open<DecorData>(file);
    for (const Step& s : c.steps) decor->SaveData(s.task, s.sub, s.value, s.redecor);
    EXPECT_EQ(decor->tasks, c.expected) << c.name;
    // The first record is still alive here, so SaveData must have written to disk without waiting
    // for its destruction.
    EXPECT_EQ(Open<DecorData>(file)->tasks, c.expected) << c.name << " (after a restart)";
  }
}

TEST_F(DecorDataTest, GetDecorIdIsZeroForAnythingNotSaved) {
  auto decor = Open<DecorData>("d.json");
  EXPECT_EQ(decor->GetDecorId("t", "a"), 0);
  decor->SaveData("t", "a", 3, false);
  EXPECT_EQ(decor->GetDecorId("t", "a"), 3);
  EXPECT_EQ(decor->GetDecorId("t", "b"), 0);
  EXPECT_EQ(decor->GetDecorId("T", "a"), 0) << "keys compare case-sensitively";
}

TEST_F(DecorDataTest, SweptAndUncoveredFlagsAreReadAtCreation) {
  auto decor = Open<DecorData>("d.json");
  EXPECT_FALSE(decor->BroomCleaned);
  // A value of -1 is enough to count as swept once the record is reopened.
  decor->SaveData("broom_clean", "broom", -1, false);
  EXPECT_FALSE(decor->BroomCleaned) << "computed once, at creation";
  auto again = Open<DecorData>("d.json");
  EXPECT_TRUE(again->BroomCleaned);
  EXPECT_FALSE(again->CoverRemoved);
}

}  // namespace
}  // namespace lumen
