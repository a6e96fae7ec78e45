// Record files damaged by hand or by another build: every entry that still reads survives,
// each loss is reported once, and the file as it was is kept beside the new one.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "persistence/assigned_task_data.h"
#include "persistence/decor_data.h"
#include "persistence/game_data.h"
#include "persistence/task.h"
#include "persistence/records_fixture.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace lumen {
namespace {
namespace fs = std::filesystem;

// Writes damaged record files, opens them through the persistence classes and checks what
// survives, what is logged and what is set aside. The list tests feed a table of broken lists to
// DecorData and AssignedTaskData, while the later ones cover the packaged catalogue and the
// player's status. This helper finds the copies by their ".corrupt-" prefix beside the original,
// so its parent directory has to exist. Balances live in Prefs, apart from the record file, which
// is why losing the file need not cost them.
std::vector<fs::path> CopiesOf(const fs::path& file) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(file.parent_path()))
    if (e.path().filename().string().starts_with(file.filename().string() + ".corrupt-")) out.push_back(e.path());
  return out;
}

// The list goes in as raw JSON, neither quoted nor escaped: Wrap("decor_data", "[5]") gives
// {"format":1,"values":{"decor_data":[5]}}. That lets a case put in something that is not a list
// at all.
std::string Wrap(const std::string& key, const std::string& list) {
  return R"({"format":1,"values":{")" + key + R"(":)" + list + "}}";
}

// These constants are the intact entries; a case sets them around a broken one to show that its
// neighbours survive.
constexpr const char* kProgress = R"({"key":"t1","subTasks":[{"key":"a","decor_id":2}]})";
constexpr const char* kTask =
    R"({"key":"t1","desc":"Paint","eventDesc":"","type":1,"subTasks":[{"key":"a","stars":2,"gems":0,"optionsTypes":null,"id":1}]})";
constexpr const char* kTask3 =
    R"({"key":"t3","desc":"Lamp","eventDesc":"","type":1,"subTasks":[{"key":"b","stars":1,"gems":0,"optionsTypes":null,"id":1}]})";

// Errors are compared by position, so the fragments must stand in the order in which the entries
// are reported.
struct ListCase {
  const char* name;
  const char* key;            // "decor_data" or "assigned_task_data"
  std::string list;           // the stored list, good and bad entries
  std::vector<std::string> kept;  // keys of the entries that must survive, in order
  std::vector<std::string> errors;  // one fragment per expected error line
};

class DamagedListTest : public test::RecordsFixture, public ::testing::WithParamInterface<ListCase> {
 protected:
  // Opens the record and returns the keys it holds; `save` writes it back as the game would.
  std::vector<std::string> OpenKeys(const std::string& file, bool save) {
    // Keys are gathered before any save, so the result shows what was loaded and not what the save
    // added.
    std::vector<std::string> keys;
    if (std::string(GetParam().key) == "decor_data") {
      auto d = Open<DecorData>(file);
      for (auto& t : d->tasks) keys.push_back(t.key);
      if (save) d->SaveData("t9", "z", 1, false);
    } else {
      auto a = Open<AssignedTaskData>(file);
      for (auto& t : a->assignedTasks) keys.push_back(t.key);
      if (save) a->SaveData();
    }
    return keys;
  }
};

TEST_P(DamagedListTest, KeepsEveryEntryThatReadsAndACopyOfTheFile) {
  const ListCase& c = GetParam();
  const fs::path path = dirs.saves() / "r.json";
  // Kept in a variable because the copy is later compared with it character for character.
  const std::string text = Wrap(c.key, c.list);
  test::ScopedSaveDirs::Put(path, text);

  Log::Capture log;
  EXPECT_EQ(OpenKeys("r.json", /*save=*/true), c.kept);
  auto errors = log.Errors();
  // Stops the test on a mismatch, since the loop below uses the same index for both lists.
  ASSERT_EQ(errors.size(), c.errors.size()) << ::testing::PrintToString(errors);
  auto copies = CopiesOf(path);
  ASSERT_EQ(copies.size(), 1u) << "one copy, however many entries were dropped";
  EXPECT_EQ(test::ScopedSaveDirs::Get(copies[0]), text) << "the copy is the file as it was";
  for (size_t i = 0; i < errors.size(); ++i) {
    // Each error has to identify the entry, the damaged file, the list's key and the copy, so that
    // a loss can be traced from the log alone.
    EXPECT_NE(errors[i].find(c.errors[i]), std::string::npos) << errors[i];
    EXPECT_NE(errors[i].find(path.string()), std::string::npos) << errors[i];
    EXPECT_NE(errors[i].find(std::string("\"") + c.key + "\""), std::string::npos) << errors[i];
    EXPECT_NE(errors[i].find(copies[0].string()), std::string::npos) << errors[i];
  }

  // After the save the file reads cleanly and still holds the good entries.
  Log::Capture reopenLog;
  auto after = OpenKeys("r.json", false);
  EXPECT_TRUE(reopenLog.Errors().empty()) << ::testing::PrintToString(reopenLog.Errors());
  // Looks for each key instead of comparing whole lists, because the save for decor_data passes a
  // further task, "t9".
  for (const auto& k : c.kept) EXPECT_NE(std::find(after.begin(), after.end(), k), after.end()) << k;
  // Still one copy: reopening the repaired file must not set aside another.
  EXPECT_EQ(CopiesOf(path).size(), 1u);
}

// Entry numbers are positions in the stored list, bad entries included: in [5, t1, null] the
// errors name 0 and 2. The entry's key is added when it can be read, so the task whose key is the
// number 12 appears only as "entry 1". The id 4294967296 is 2 to the power of 32, one more than 32
// bits can hold. When the value is not a list, nothing is kept and the single error is about the
// whole key. Case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedListTest,
    ::testing::Values(
        ListCase{"DecorIdAsText", "decor_data",
                 std::string("[") + kProgress + R"(,{"key":"t2","subTasks":[{"key":"a","decor_id":"x"}]},)" +
                     R"({"key":"t3","subTasks":[{"key":"b","decor_id":1}]}])",
                 {"t1", "t3"}, {"entry 1 (\"t2\")"}},
        ListCase{"EntryNotAnObject", "decor_data", std::string("[5,") + kProgress + ",null]", {"t1"},
                 {"entry 0", "entry 2"}},
        ListCase{"SubTasksNotAList", "decor_data", std::string("[") + kProgress + R"(,{"key":"t2","subTasks":7}])",
                 {"t1"}, {"entry 1 (\"t2\")"}},
        ListCase{"DecorIdOutOfRange", "decor_data",
                 std::string("[") + R"({"key":"t2","subTasks":[{"key":"a","decor_id":4294967296}]},)" + kProgress + "]",
                 {"t1"}, {"entry 0 (\"t2\")"}},
        ListCase{"NotAListAtAll", "decor_data", R"({"t1":1})", {}, {"\"decor_data\" cannot be read"}},
        ListCase{"TaskTypeAsText", "assigned_task_data",
                 std::string("[") + kTask + R"(,{"key":"t2","desc":"x","eventDesc":"","type":"big","subTasks":[]},)" +
                     kTask3 + "]",
                 {"t1", "t3"}, {"entry 1 (\"t2\")"}},
        ListCase{"SubTaskStarsAsText", "assigned_task_data",
                 std::string("[") + R"({"key":"t2","desc":"x","eventDesc":"","type":1,"subTasks":[{"key":"a","stars":"lots"}]},)" +
                     kTask + "]",
                 {"t1"}, {"entry 0 (\"t2\")"}},
        ListCase{"TaskKeyAsNumber", "assigned_task_data", std::string("[") + kTask + R"(,{"key":12}])", {"t1"},
                 {"entry 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

class DamagedCatalogueTest : public test::RecordsFixture {};

TEST_F(DamagedCatalogueTest, ABadEntryDropsOnlyItselfAndThePackagedFileIsNeverCopied) {
  // SaveLocation::Resources reads from this folder in the content directory, not from the saves.
  const fs::path path = dirs.content() / "Resources" / "cat.json";
  test::ScopedSaveDirs::Put(path, Wrap("task_data", std::string("[") + kTask + R"(,{"key":"t2","type":"x"}])"));
  Log::Capture log;
  SaveFile file(SaveSettings{SaveLocation::Resources, "cat.json", {}});
  // The bad type costs only "t2"; the intact "t1" is still loaded.
  EXPECT_EQ(file.Load<std::vector<Task>>("task_data").size(), 1u);
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(CopiesOf(path).empty()) << "packaged files are never touched";
}

// The player's status: what a damaged or lost record file may and may not cost.
class DamagedGameDataTest : public test::RecordsFixture {
 protected:
  // Declaration order matters: the scope takes the store, so the store has to be built first and
  // destroyed last.
  PrefsStore prefs = PrefsStore::Open(dirs.data() / "prefs.json");
  PrefsScope scope{prefs};
  const fs::path path = dirs.saves() / "game_data.json";

  // Opens the record and starts it the way a launch does, which also counts one play. The defaults
  // have to be in place before Start(), because that is where a first run applies them.
  std::unique_ptr<GameData> Enter() {
    auto g = Open<GameData>("game_data.json");
    DefaultGameData d;
    d.TutorialStatus = 1;
    d.HelpStatus = 1;
    d.Stars = 20;
    d.Gems = 7;
    d.CurrentArea = AreaType::bedroom;
    d.areaTypeStates = {{AreaType::bedroom, AreaState::unlocked}, {AreaType::entrance, AreaState::locked}};
    g->defaultData = d;
    g->Start();
    return g;
  }
  // Both amounts differ from the defaults of 20 and 7, so a reset would show at once.
  void PlayerHasEarned() {
    Prefs::SetInt("stars", 350);
    Prefs::SetInt("gems", 42);
  }
};

TEST_F(DamagedGameDataTest, AWrongTypedPlayCountCountsOnWithoutTheFirstRunDefaults) {
  PlayerHasEarned();
  // Only play_count is broken. tutorial_status is 0 here while the default is 1, so a first run
  // applied by mistake would be noticed.
  test::ScopedSaveDirs::Put(path, R"({"format":1,"values":{"play_count":"many","tutorial_status":0,"help_status":1,)"
                                  R"("current_area":3,"bedroom":2,"kitchen":1}})");
  Log::Capture log;
  auto g = Enter();
  // The unreadable count is taken as 0 and this launch makes it 1, the same number a fresh install
  // has; the checks below show that the defaults still stayed out.
  EXPECT_EQ(g->PlayCount(), 1);
  EXPECT_EQ(g->Stars(), 350);
  EXPECT_EQ(g->Gems(), 42);
  EXPECT_EQ(g->TutorialStatus(), 0) << "the tutorial already seen is not replayed";
  // The stored 3 reads as kitchen, and the 2 under "bedroom" as completed, both unlike the
  // defaults.
  EXPECT_EQ(g->CurrentArea(), AreaType::kitchen);
  EXPECT_EQ(g->GetAreaState(AreaType::bedroom), AreaState::completed);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(log.Contains("\"play_count\""));
  ASSERT_EQ(CopiesOf(path).size(), 1u);
  EXPECT_NE(test::ScopedSaveDirs::Get(CopiesOf(path)[0]).find("many"), std::string::npos);
}

TEST_F(DamagedGameDataTest, ALostRecordNeverResetsTheBalances) {
  PlayerHasEarned();
  auto g = Enter();  // no game_data.json at all: the defaults run, but only where nothing is stored
  EXPECT_EQ(g->PlayCount(), 1);
  EXPECT_EQ(g->Stars(), 350);
  EXPECT_EQ(g->Gems(), 42);
  EXPECT_EQ(g->TutorialStatus(), 1);
  EXPECT_EQ(g->GetAreaState(AreaType::bedroom), AreaState::unlocked);
}

TEST_F(DamagedGameDataTest, AnUnreadableRecordIsMovedAsideBeforeAnythingIsWritten) {
  PlayerHasEarned();
  // The text breaks off before its two closing braces, so the file as a whole does not parse and
  // no single entry can be rescued.
  const std::string bad = R"({"format":1,"values":{"play_count":4,"bedroom":2)";
  test::ScopedSaveDirs::Put(path, bad);
  Log::Capture log;
  auto g = Enter();
  EXPECT_EQ(g->Stars(), 350);
  EXPECT_EQ(g->Gems(), 42);
  ASSERT_EQ(CopiesOf(path).size(), 1u);
  // The copy must equal the broken text exactly, which holds only if it was set aside before
  // Start() wrote a new record.
  EXPECT_EQ(test::ScopedSaveDirs::Get(CopiesOf(path)[0]), bad);
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(DamagedGameDataTest, DefaultsFillOnlyWhatIsMissing) {
  // A record that lost its play count but kept its area progress.
  test::ScopedSaveDirs::Put(path, R"({"format":1,"values":{"bedroom":2,"entrance":1,"current_area":2}})");
  auto g = Enter();
  EXPECT_EQ(g->GetAreaState(AreaType::bedroom), AreaState::completed);
  // The default for the entrance is locked, so unlocked can only have come from the file; the
  // current area is likewise not the default bedroom.
  EXPECT_EQ(g->GetAreaState(AreaType::entrance), AreaState::unlocked);
  EXPECT_EQ(g->CurrentArea(), AreaType::entrance);
  EXPECT_EQ(g->TutorialStatus(), 1) << "missing values still get their first-run value";
  // No balance was stored in this test, so here the default of 20 does apply.
  EXPECT_EQ(g->Stars(), 20);
}

TEST_F(DamagedGameDataTest, APlayCountAtItsLimitStaysThere) {
  // This is the largest 32-bit signed value; counting one more launch would overflow it.
  test::ScopedSaveDirs::Put(path, R"({"format":1,"values":{"play_count":2147483647}})");
  Log::Capture log;
  auto g = Enter();
  EXPECT_EQ(g->PlayCount(), std::numeric_limits<std::int32_t>::max());
  // Nothing is stored for stars either, yet the value is not the 20 from Enter(), which shows that
  // the first-run defaults were skipped.
  EXPECT_EQ(g->Stars(), 1000) << "not a first run";
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(log.Contains("largest value"));
}

}  // namespace
}  // namespace lumen
