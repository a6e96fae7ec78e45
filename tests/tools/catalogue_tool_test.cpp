/*
 * Runs the built catalogue program from the shell on sheets written to a temporary folder, and
 * judges it by exit code, printed messages and the files it leaves. Put writes the input, Run
 * starts the program and fills output, and the test then looks into the folder. A refused run must
 * exit with 1 and write nothing; an accepted one exits with 0 even when it warns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/atomic_file.h"
#include "tools/tool_run.h"

namespace lumen {
namespace {
namespace fs = std::filesystem;

class CatalogueToolRun : public ::testing::Test {
 protected:
  CatalogueToolRun() {
    dir = fs::temp_directory_path() / ("lumen-catalogue-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  ~CatalogueToolRun() override { fs::remove_all(dir); }
  // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
  // statement, so the program reads a complete file.
  void Put(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
  // Runs the tool; its exit code, and what it logged into `output`.
  int Run(const std::string& sheet, const std::string& out) {
    return testing::RunTool(testing::ToolPath("tools/lumenhaus-catalogue") + " '" + (dir / sheet).string() + "' --out '" +
                                (dir / out).string() + "'",
                            output);
  }
  fs::path dir;
  std::string output;
};

const char* kHeader = "Task,Task key,Type,Sub-task key,Stars\n";

TEST_F(CatalogueToolRun, OutNamingAFolderIsRefusedAndTheFolderStays) {
  Put("sheet.csv", std::string(kHeader) + "Bed,bed,1,bed,1\n");
  fs::create_directories(dir / "out");
  Put("out/keep.txt", "mine");
  EXPECT_EQ(Run("sheet.csv", "out"), 1);
  EXPECT_NE(output.find("--out names a folder"), std::string::npos) << output;
  EXPECT_EQ(ReadFile(dir / "out/keep.txt"), "mine");
  size_t entries = 0;
  // The two entries are sheet.csv and out; a third would be a leftover of the refused run.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 2u) << "nothing was moved aside or written beside the folder";
}

TEST_F(CatalogueToolRun, BadSheetsNameRowAndColumnAndWriteNothing) {
  // The first literal is split after \xE9 because a hex escape takes in as many hex digits as
  // follow, and d is one.
  const std::vector<std::pair<std::string, const char*>> cases = {
      {std::string(kHeader) + "Bed,b\xE9" "d,1,bed,1\n", "row 2, column B: byte 0xe9 is not UTF-8"},
      {std::string(kHeader) + "Bed,\"bed\",1,\"bed,1\n", "row 2, column D: a quoted cell runs over a line break"},
      {std::string(kHeader) + "Bed,bed,1,a,1\nRug,bed ,1,b,1\n", "row 3, column B: the key \"bed\" with its blanks trimmed"},
  };
  for (const auto& [sheet, message] : cases) {
    SCOPED_TRACE(message);
    Put("sheet.csv", sheet);
    EXPECT_EQ(Run("sheet.csv", "out.json"), 1);
    EXPECT_NE(output.find(message), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(dir / "out.json"));
  }
}

TEST_F(CatalogueToolRun, TrimmedKeysReachTheCatalogueWithAWarning) {
  Put("sheet.csv", std::string(kHeader) + "Bed, bed,1,pillow ,1\n");
  EXPECT_EQ(Run("sheet.csv", "out.json"), 0) << output;
  EXPECT_NE(output.find("row 2, column B: blanks around the key \"bed\" are trimmed"), std::string::npos) << output;
  EXPECT_NE(output.find("row 2, column D: blanks around the key \"pillow\" are trimmed"), std::string::npos) << output;
  auto text = ReadFile(dir / "out.json");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("\"bed\""), std::string::npos) << *text;
  EXPECT_NE(text->find("\"pillow\""), std::string::npos) << *text;
  // The task name is written Bed with a capital, so this search does not meet it and finds just an
  // untrimmed key.
  EXPECT_EQ(text->find(" bed"), std::string::npos) << *text;
}

}  // namespace
}  // namespace lumen
