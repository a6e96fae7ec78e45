// Starts that find the records of an action cut short between its files: the task can be done
// again or the next one is assigned, and the player never pays twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "meta/tasks/task_assigner.h"
#include "meta/world/house_fixture.h"
#include "meta/world/area_view.h"
#include "persistence/assigned_task_data.h"
#include "persistence/game_data.h"
#include "platform/prefs/prefs.h"

namespace lumen::testing {
namespace {
using nlohmann::json;

// Writes save files by hand in the state an interrupted action would leave, starts the game on
// them and looks at what it made of them.
class StartRecoveryTest : public HouseFixture {
 public:
  // Wraps the values in the envelope of a save file, a format number beside the values. It must be
  // called before the start that is to read the file, and it creates the saves folder because the
  // stream would not.
  void WriteRecord(const std::string& file, const json& values) {
    std::filesystem::create_directories(dir / "saves");
    std::ofstream(dir / "saves" / file) << json{{"format", 1}, {"values", values}}.dump();
  }
  // Builds a progress list of one task with one sub-task. Progress("bed", "bed", 2) gives [{"key":
  // "bed", "subTasks": [{"key": "bed", "decor_id": 2}]}]. The explicit json::array calls keep the
  // lists of one as arrays.
  static json Progress(const std::string& task, const std::string& sub, int look) {
    return json::array({{{"key", task}, {"subTasks", json::array({{{"key", sub}, {"decor_id", look}}})}}});
  }
  // Builds the assigned list in the same way, with the price in stars on the sub-task so that a
  // repeated charge would show.
  static json Assigned(const std::string& task, const std::string& sub, int stars) {
    return json::array({{{"key", task},
                         {"desc", task},
                         {"eventDesc", ""},
                         {"type", 1},
                         {"subTasks", json::array({{{"key", sub}, {"stars", stars}, {"gems", 0}, {"id", 1},
                                                    {"optionsTypes", "0,0,1"}}})}}});
  }
  // Gives null when there is no Records object or it lacks the component, so callers assert on the
  // result before using it.
  AssignedTaskData* AssignedRecord() {
    GameObject* o = GameObject::Find("Records");
    return o ? o->GetComponent<AssignedTaskData>() : nullptr;
  }
};

TEST_F(StartRecoveryTest, ATaskDoneButStillAssignedIsRetiredAndTheNextOneIsAssignedWithoutACharge) {
  SkipFirstVisitGuidance();
  // The bed's look and its star are on disk; the task list was never updated.
  Prefs::SetInt("stars", 9);
  Prefs::Save();
  WriteRecord("bedroom_decor_data.json", {{"decor_data", Progress("bed", "bed", 2)}});
  // The two files now disagree: the decor record says the bed has look 2, while this one still
  // offers it for 1 star. Paying again would bring the 9 stars down to 8.
  WriteRecord("assigned_task_data.json", {{"assigned_task_data", Assigned("bed", "bed", 1)}});
  keepInterface = true;
  ASSERT_TRUE(StartMeta());
  Wait(1);
  Settle();
  AssignedTaskData* assigned = AssignedRecord();
  ASSERT_NE(assigned, nullptr);
  EXPECT_FALSE(assigned->ContainsTask("bed"));
  EXPECT_TRUE(assigned->ContainsTask("broom_clean")) << "the next task can be done";
  EXPECT_EQ(Of<DecorData>(AreaType::bedroom)->GetDecorId("bed", "bed"), 2) << "the look is kept as done";
  EXPECT_EQ(Prefs::GetInt("stars"), 9) << "nothing is charged again";
}

// The player record lost or garbled: the house the other records prove stays, no story replays.
TEST_F(StartRecoveryTest, ALostOrGarbledPlayerRecordIsRebuiltFromTheDecorRecords) {
  for (const char* damage : {"deleted", "garbled"}) {
    SCOPED_TRACE(damage);
    // The second round must not find records left by the first, or they could stand in for the
    // damaged one.
    std::filesystem::remove_all(dir / "saves");
    SkipFirstVisitGuidance();
    WriteRecord("bedroom_decor_data.json", {{"decor_data", Progress("bed", "bed", 2)}});
    WriteRecord("kitchen_decor_data.json", {{"decor_data", Progress("stove", "stove", 1)}});
    // Either the file is missing or it breaks off inside a key, which is not valid JSON. Both must
    // lead to the same rebuilt state.
    if (std::string(damage) == "deleted")
      ForgetPlayerRecord();
    else
      std::ofstream(dir / "saves" / "game_data.json") << "{\"format\": 1, \"values\": {\"play_co";
    keepInterface = true;
    ASSERT_TRUE(Restart());
    Wait(1);
    Settle();
    GameData* data = GameData::instance.get();
    ASSERT_NE(data, nullptr);
    // The saved stove choice is the evidence for the kitchen, as the bed is for the bedroom; the
    // entrance has no decor record and stays locked.
    EXPECT_EQ(data->GetAreaState(AreaType::kitchen), AreaState::unlocked);
    EXPECT_EQ(data->GetAreaState(AreaType::bedroom), AreaState::unlocked);
    EXPECT_EQ(data->GetAreaState(AreaType::entrance), AreaState::locked) << "nothing proves it";
    // Two areas are decorated, and the one later in the chain becomes the current one.
    EXPECT_EQ(data->CurrentArea(), AreaType::kitchen);
    EXPECT_EQ(data->TutorialStatus(), 1) << "the opening story does not replay";
    AreaView* kitchen = Of<AreaView>(AreaType::kitchen);
    ASSERT_NE(kitchen, nullptr);
    EXPECT_FALSE(Active(kitchen->locked.get())) << "the kitchen shows without its locked overlay";
    // The scenes of this round are taken down, and a frame is stepped, before the next round
    // deletes the save folder.
    engine.scenes().UnloadAll();
    Frames(1);
  }
}

// The celebration is the last area the chain opens: decorated, it is where the player was.
TEST_F(StartRecoveryTest, ARebuiltRecordReturnsToTheLastAreaDecorated) {
  std::filesystem::remove_all(dir / "saves");
  SkipFirstVisitGuidance();
  WriteRecord("kitchen_decor_data.json", {{"decor_data", Progress("stove", "stove", 1)}});
  WriteRecord("celebration_decor_data.json", {{"decor_data", Progress("sofa", "sofa", 3)}});
  ForgetPlayerRecord();
  keepInterface = true;
  ASSERT_TRUE(Restart());
  Wait(1);
  Settle();
  GameData* data = GameData::instance.get();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->CurrentArea(), AreaType::celebration);
  EXPECT_EQ(data->GetAreaState(AreaType::celebration), AreaState::unlocked);
  // The assigner must work on the task list of the same area, or the player would stand in the
  // celebration with another area's tasks.
  EXPECT_EQ(TaskAssigner::instance->GetTaskData(), Of<TaskData>(AreaType::celebration));
}

}  // namespace
}  // namespace lumen::testing
