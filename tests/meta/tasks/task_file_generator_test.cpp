/*
 * Checks the path from a CSV sheet to a saved task catalogue, in widening steps. The in-memory
 * tests parse text and hand the table to ReadSheet, then compare the resulting tasks or the error
 * text. The fixture tests run Start on real files in scoped directories and load the result back
 * through SaveFile under the key "task_data", so writer and reader have to agree on place and
 * format. The last two tests run the command-line tool as a separate process and load the shipped
 * bedroom catalogue.
 */
#include "meta/tasks/task_file_generator.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/data_paths.h"
#include "platform/core/log.h"
#include "platform/save/csv_reader.h"
#include "platform/save/save_file.h"
#include "platform/save/scoped_save_dirs.h"

namespace lumen {
namespace {
namespace fs = std::filesystem;
using test::ScopedSaveDirs;

// Parses the text and expects ReadSheet to accept it, streaming the reader's own error so that a
// refused sheet explains itself in the test output.
std::vector<Task> Read(const std::string& csv) {
  auto table = CsvReader::Parse(csv);
  EXPECT_TRUE(table);
  std::vector<Task> tasks;
  std::string error;
  EXPECT_TRUE(TaskFileGenerator::ReadSheet(*table, "sheet.csv", tasks, error)) << error;
  return tasks;
}

// Hands back the error text so that callers can match a fragment of it.
std::string Reject(const std::string& csv) {
  auto table = CsvReader::Parse(csv);
  EXPECT_TRUE(table);
  // The list starts with one task, so a size of 1 afterwards proves both that nothing was appended
  // and that the existing entry was not cleared.
  std::vector<Task> tasks{Task{"kept", "", "", TaskType::Decor, {}}};
  std::string error;
  EXPECT_FALSE(TaskFileGenerator::ReadSheet(*table, "sheet.csv", tasks, error));
  EXPECT_EQ(tasks.size(), 1u) << "a rejected sheet adds nothing";
  return error;
}

TEST(TaskFileGenerator, SevenColumnDecorSheetReadsFestivalTextAndGemsOnEveryRow) {
  // The second data row leaves the first three cells blank, which makes it a further sub-task of
  // "bed". Its event cell "ignored" does not replace "Festive bed", while its gems cell is read,
  // giving 5 and 7.
  auto tasks = Read(
      "desc,key,type,sub,stars,event,gems\n"
      "Decorate the bed,bed,1,bed,2,Festive bed,5\n"
      ",,,pillow,1,ignored,7\n");
  ASSERT_EQ(tasks.size(), 1u);
  const Task& t = tasks[0];
  EXPECT_EQ(t.desc, "Decorate the bed");
  EXPECT_EQ(t.key, "bed");
  EXPECT_EQ(t.type, TaskType::Decor);
  EXPECT_EQ(t.eventDesc, "Festive bed");
  ASSERT_EQ(t.subTasks.size(), 2u);
  SubTask bed("bed", 2);
  bed.gems = 5;
  EXPECT_EQ(t.subTasks[0], bed);
  SubTask pillow("pillow", 1);
  pillow.gems = 7;
  EXPECT_EQ(t.subTasks[1], pillow);
  EXPECT_FALSE(t.subTasks[1].optionsTypes.has_value()) << "no options column: optionsTypes stays absent";
  EXPECT_EQ(t.subTasks[1].id, 0);
}

TEST(TaskFileGenerator, NineColumnBoxCleanSheetReadsOptionsAndIdButNoFestivalFields) {
  // The event and gems cells are filled in on purpose, yet the task ends with an empty eventDesc
  // and 0 gems. The quoted "0,1,0" has to stay one cell, or the id 12 after it would move to
  // another column.
  auto tasks = Read(
      "desc,key,type,sub,stars,event,gems,options,id\n"
      "Clean the boxes,box_clean,3,box_1,1,Not read,9,\"0,1,0\",12\n");
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0].type, TaskType::BoxClean);
  EXPECT_EQ(tasks[0].eventDesc, "");
  ASSERT_EQ(tasks[0].subTasks.size(), 1u);
  const SubTask& s = tasks[0].subTasks[0];
  EXPECT_EQ(s.gems, 0);
  EXPECT_EQ(s.optionsTypes, std::optional<std::string>("0,1,0"));
  EXPECT_EQ(s.id, 12);
}

TEST(TaskFileGenerator, ContinuationRowsAddSubTasksInRowOrderAndTheNextTaskRowStartsAnother) {
  // The text starts with a UTF-8 byte order mark and uses CRLF line ends. The literal is split
  // after the mark because a hex escape takes in all hex digits that follow, so \xBF would
  // otherwise swallow the "de" of "desc".
  auto tasks = Read(
      "\xEF\xBB\xBF" "desc,key,type,sub,stars\r\n"
      "\"Tidy, then sweep\",tidy,2,a,1\r\n"
      ",,,b,2\r\n"
      ",,,c,3\r\n"
      "Open the door,unlock,6,door,4\r\n"
      ",,,,\r\n");
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(tasks[0].desc, "Tidy, then sweep");
  ASSERT_EQ(tasks[0].subTasks.size(), 3u);
  EXPECT_EQ(tasks[0].subTasks[0].key, "a");
  EXPECT_EQ(tasks[0].subTasks[1].key, "b");
  EXPECT_EQ(tasks[0].subTasks[2].key, "c");
  EXPECT_EQ(tasks[0].subTasks[2].stars, 3);
  EXPECT_EQ(tasks[1].type, TaskType::UnlockArea);
  EXPECT_EQ(tasks[1].subTasks.size(), 1u) << "an all-empty row holds no sub-task";
}

TEST(TaskFileGenerator, QuotedCellsKeepCommasQuotesAndLineBreaks) {
  // Inside a quoted cell a doubled quote stands for one quote, and commas and line breaks are
  // plain text. The first cell therefore spans two lines of the sheet but still belongs to a
  // single row.
  auto tasks = Read(
      "desc,key,type,sub,stars,event,gems,options\n"
      "\"Say \"\"hi\"\",\nthen rest\",single,5,lamp,1,\"Festive, \"\"bright\"\"\",3,\"0,0,1\"\n");
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0].desc, "Say \"hi\",\nthen rest");
  EXPECT_EQ(tasks[0].eventDesc, "Festive, \"bright\"");
  EXPECT_EQ(tasks[0].subTasks[0].optionsTypes, std::optional<std::string>("0,0,1"));
  EXPECT_EQ(tasks[0].subTasks[0].gems, 3);
}

// A sheet without data rows is accepted, not rejected: Read expects success in both calls and gets
// an empty list.
TEST(TaskFileGenerator, HeaderOnlyOrEmptySheetAddsNothing) {
  EXPECT_TRUE(Read("desc,key,type,sub,stars\n").empty());
  EXPECT_TRUE(Read("").empty());
}

// One refused sheet. The fragment is a part of the expected error, so the rest of the wording may
// change without breaking the case.
struct RejectCase {
  const char* name;
  const char* csv;
  const char* fragment;
};

class TaskFileGeneratorReject : public ::testing::TestWithParam<RejectCase> {};

TEST_P(TaskFileGeneratorReject, NamesTheRow) {
  std::string error = Reject(GetParam().csv);
  EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
}

// Rows are counted from 1 with the header included, and columns go by letter: "decor" in the third
// cell of the second line is reported as row 2, column C. In StarsMissing the task in row 2 is
// valid and row 3 fails, and Reject still expects nothing to be added, so a sheet is taken whole
// or not at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskFileGeneratorReject,
    ::testing::Values(
        RejectCase{"SubTaskBeforeTask", "h,h,h,h,h\n,,,orphan,1\nT,t,1,s,1\n", "row 2 is a sub-task row before"},
        RejectCase{"TypeNotANumber", "h,h,h,h,h\nT,t,decor,s,1\n", "row 2, column C (task type)"},
        RejectCase{"TypeOutOfRange", "h,h,h,h,h\nT,t,11,s,1\n", "row 2, column C"},
        RejectCase{"StarsMissing", "h,h,h,h,h\nT,t,1,s,1\n,,,s2,\n", "row 3, column E (sub-task stars)"},
        RejectCase{"GemsNotANumber", "h,h,h,h,h,h,h\nT,t,1,s,1,e,lots\n", "row 2, column G"},
        RejectCase{"IdNotANumber", "h,h,h,h,h,h,h,h,h\nT,t,3,s,1,,,,x\n", "row 2, column I"}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives each test its own directories and a generator already pointed at a valid one-task sheet. A
// test chooses saveFileSettings itself before calling Start.
class TaskFileGeneratorFiles : public ::testing::Test {
 protected:
  ScopedSaveDirs dirs;
  TaskFileGenerator generator;

  void SetUp() override {
    ScopedSaveDirs::Put(dirs.saves() / "sheet.csv", "h,h,h,h,h\nDecorate,bed,1,bed,2\n");
    generator.loadFileSettings = {"sheet.csv", FilePath::PersistentData};
  }
};

TEST_F(TaskFileGeneratorFiles, ResourcesCatalogueGoesUnderTheDataFolderAndIsLogged) {
  generator.dataFolder = dirs.content();
  generator.saveFileSettings = {"bedroom.json", FilePath::Resources};
  Log::Capture log;
  ASSERT_TRUE(generator.Start());
  // The generator is given the bare name "bedroom.json" and adds Resources/Tasks below dataFolder
  // itself.
  std::string path = dirs.content().string() + "/Resources/Tasks/bedroom.json";
  EXPECT_TRUE(log.Contains("File updated at --> " + path));

  // Loading through the Resources location, with a path relative to that folder, shows that the
  // file landed where a resource lookup finds it.
  SaveFile catalogue(SaveSettings{SaveLocation::Resources, "Tasks/bedroom.json", {}});
  auto tasks = catalogue.Load<std::vector<Task>>("task_data");
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0].subTasks[0], SubTask("bed", 2));
}

TEST_F(TaskFileGeneratorFiles, PersistentCatalogueKeepsPreconfiguredTasksFirst) {
  // Tasks already in loadedTasks are kept and written ahead of those from the sheet, hence "pre"
  // before "bed".
  generator.loadedTasks.push_back(Task{"pre", "Preconfigured", "", TaskType::Single, {}});
  generator.saveFileSettings = {"out.json", FilePath::PersistentData};
  ASSERT_TRUE(generator.Start());
  auto tasks = SaveFile(SaveSettings{SaveLocation::File, "out.json", {}}).Load<std::vector<Task>>("task_data");
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(tasks[0].key, "pre");
  EXPECT_EQ(tasks[1].key, "bed");
}

TEST_F(TaskFileGeneratorFiles, NothingIsWrittenForStreamingAssetsOrARejectedSheet) {
  generator.saveFileSettings = {"out.json", FilePath::StreamingAssets};
  EXPECT_FALSE(generator.Start());

  ScopedSaveDirs::Put(dirs.saves() / "sheet.csv", "h,h,h,h,h\n,,,orphan,1\n");
  // Empties the list so that the second run does not depend on what the first one left in it.
  generator.loadedTasks.clear();
  generator.saveFileSettings = {"out.json", FilePath::PersistentData};
  Log::Capture log;
  EXPECT_FALSE(generator.Start());
  EXPECT_TRUE(log.Contains("row 2"));
  EXPECT_FALSE(fs::exists(dirs.saves() / "out.json"));
  EXPECT_FALSE(fs::exists(dirs.content() / "StreamingAssets"));
}

TEST(CatalogueTool, RejectedSheetFailsTheToolAndWritesNothing) {
  ScopedSaveDirs dirs;
  const fs::path tool = fs::path(LUMEN_BINARY_DIR) / "tools" / "lumenhaus-catalogue";
  ScopedSaveDirs::Put(dirs.root() / "good.csv", "h,h,h,h,h\nDecorate,bed,1,bed,2\n");
  ScopedSaveDirs::Put(dirs.root() / "bad.csv", "h,h,h,h,h\n,,,orphan,1\n");
  // Paths are put in single quotes for the shell, and the tool's error output is dropped to keep
  // the test log short. The result is compared with zero alone, because the meaning of other
  // std::system values depends on the platform.
  auto run = [&](const char* sheet, const char* out) {
    std::string cmd = "'" + tool.string() + "' '" + (dirs.root() / sheet).string() + "' --out '" +
                      (dirs.root() / out).string() + "' 2>/dev/null";
    return std::system(cmd.c_str());
  };
  EXPECT_EQ(run("good.csv", "good.json"), 0);
  EXPECT_EQ(SaveFile(SaveSettings{SaveLocation::File, (dirs.root() / "good.json").string(), {}})
                .Load<std::vector<Task>>("task_data")
                .size(),
            1u);
  EXPECT_NE(run("bad.csv", "bad.json"), 0);
  EXPECT_FALSE(fs::exists(dirs.root() / "bad.json"));
}

TEST(TaskCatalogue, ShippedBedroomCatalogueStartsWithTheBedAndEndsWithAnUnlock) {
  ScopedSaveDirs dirs;
  // Declared after dirs, so the shipped content folder is laid over the paths in force at that
  // point, and the scope ends before dirs does.
  DataPaths::Scope shipped(DataPaths::Get().WithContent(LUMEN_CONTENT_DIR));
  SaveFile catalogue(SaveSettings{SaveLocation::Resources, "Tasks/bedroom.json", {}});
  auto tasks = catalogue.Load<std::vector<Task>>("task_data");
  // With at least two tasks, the front and back checked below are different entries.
  ASSERT_GE(tasks.size(), 2u);
  EXPECT_EQ(tasks.front().key, "bed");
  EXPECT_EQ(tasks.front().type, TaskType::Decor);
  EXPECT_EQ(tasks.back().type, TaskType::UnlockArea);
}

}  // namespace
}  // namespace lumen
