/*
 * Runs the content validator as a separate process on small content folders and checks its exit
 * code and the text it prints. The fixture lays out a fresh folder for each test, Validate writes
 * a scene into it and runs the tool, and the printed text lands in output for the assertions that
 * follow. Every Validate call overwrites the same scene file, while prefabs a test has written
 * stay in place for its later calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/tool_run.h"

namespace lumen {
namespace {
namespace fs = std::filesystem;

// A content folder of one scene, checked from a working folder that holds no content.
class ValidatorRun : public ::testing::Test {
 protected:
  ValidatorRun() {
    // The process id and the test name keep the folders apart when tests run side by side, since
    // each fixture deletes its whole folder at the end.
    dir = fs::temp_directory_path() / ("lumen-validate-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "content/scenes");
    fs::create_directories(dir / "content/settings/files");
    fs::create_directories(dir / "elsewhere");
    std::ofstream(dir / "content/settings/files/game_data.json") << R"({"fileName": "game_data.json", "filePath": 0})";
  }
  ~ValidatorRun() override { fs::remove_all(dir); }
  // Replaces S.json with the given scene and returns the tool's exit code: 0 when all content
  // loads, 1 when something fails. The file stream is a temporary, so the scene is flushed and
  // closed before the tool starts.
  int Validate(const std::string& scene) {
    std::ofstream(dir / "content/scenes/S.json") << scene;
    return testing::RunTool("cd '" + (dir / "elsewhere").string() + "' && " + testing::ToolPath("tools/lumenhaus-validate") +
                                " --content '" + (dir / "content").string() + "'",
                            output);
  }
  fs::path dir;
  std::string output;
};

TEST_F(ValidatorRun, SettingsAssetsAreReadFromTheContentFolder) {
  EXPECT_EQ(Validate(R"({"objects": [{"name": "Data", "components": [{"type": "GameData", "fileSettings": "files/game_data.json"}]}]})"), 0)
      << output;
  // Seen from the settings folder, this path leads to the scene just written, so the target exists
  // and the expected error is not about a missing file.
  EXPECT_EQ(Validate(R"({"objects": [{"name": "Data", "components": [{"type": "GameData", "fileSettings": "../scenes/S.json"}]}]})"), 1)
      << output;
  EXPECT_NE(output.find("scenes/S.json: /Data: GameData.fileSettings: settings asset \"../scenes/S.json\" cannot be used"),
            std::string::npos)
      << output;
}

TEST_F(ValidatorRun, PrefabInstancesAreCheckedWhereTheyArePlaced) {
  fs::create_directories(dir / "content/prefabs");
  std::ofstream(dir / "content/prefabs/pin.json") << R"({"objects": [{"name": "Pin", "children": [{"name": "Head"}]}]})";
  // The plain instance passes first, which shows that the prefab loads, so the failures below come
  // from the scene's entry.
  EXPECT_EQ(Validate(R"({"objects": [{"name": "Level", "children": [{"prefab": "prefabs/pin", "name": "P1"}]}]})"), 0) << output;
  EXPECT_EQ(Validate(R"({"objects": [{"name": "Level", "children": [{"prefab": "prefabs/pin", "name": "P1",
    "overrides": {"Head": {"components": [{"type": "ObjectPool", "initialSize": 1}]}}}]}]})"), 1);
  // The path carries the instance's name P1 where the prefab's root is called Pin, so it leads to
  // the placed object.
  EXPECT_NE(output.find("scenes/S.json: /Level/P1/Head: the prefab has no ObjectPool here"), std::string::npos) << output;
  EXPECT_EQ(Validate(R"({"objects": [{"name": "Level", "children": [{"prefab": "prefabs/pn", "name": "P1"}]}]})"), 1);
  EXPECT_NE(output.find("scenes/S.json: /Level/P1: in prefabs/pn.json: cannot be read"), std::string::npos) << output;
}

// The dump shows what an instance builds: the prefab's values, the entry's overrides, world
// positions through the new parent and references resolved inside the instance.
TEST_F(ValidatorRun, DumpShowsWhatAnInstanceBuilds) {
  fs::create_directories(dir / "content/prefabs");
  std::ofstream(dir / "content/prefabs/tap.json") << R"({"objects": [{"name": "Tap", "children": [
    {"name": "Art", "transform": {"position": [0.5, 1]}},
    {"name": "Spout", "components": [{"type": "ObjectPool", "poolName": "drops", "maxSize": 4, "source": "/Tap/Art"}]}]}]})";
  // This has to pass first, as it also writes the S.json that the dump below reads.
  ASSERT_EQ(Validate(R"({"objects": [{"name": "Level", "children": [{"prefab": "prefabs/tap", "name": "Left",
    "transform": {"position": [-2, 3]}, "overrides": {"Spout": {"components": [{"type": "ObjectPool", "maxSize": 9}]}}}]}]})"), 0)
      << output;
  ASSERT_EQ(testing::RunTool(testing::ToolPath("tools/lumenhaus-validate") + " --content '" + (dir / "content").string() +
                                 "' --dump scenes/S.json",
                             output),
            0)
      << output;
  const auto dump = nlohmann::json::parse(output, nullptr, false);
  // The parser is told not to throw, so bad output shows up as a discarded value. The test stops
  // here then, because the indexing below needs real arrays and objects.
  ASSERT_FALSE(dump.is_discarded()) << output;
  const auto& left = dump[0]["children"][0];
  EXPECT_EQ(left["path"], "/Level/Left");
  // Art sits at (0.5, 1) under Left at (-2, 3): -2 + 0.5 = -1.5 and 3 + 1 = 4. These values are
  // exact in binary, so comparing for equality works.
  EXPECT_EQ(left["children"][0]["transform"]["worldPosition"], nlohmann::json::array({-1.5, 4.0, 0.0}));
  // Children keep the order of the prefab file, so index 1 is Spout.
  const auto& pool = left["children"][1]["components"][0];
  EXPECT_EQ(pool["type"], "ObjectPool");
  EXPECT_EQ(pool["fields"]["maxSize"], 9) << "the override";
  EXPECT_EQ(pool["fields"]["poolName"], "drops") << "the prefab's value";
  EXPECT_EQ(pool["fields"]["source"], "/Level/Left/Art") << "a reference inside the instance";

  EXPECT_EQ(testing::RunTool(testing::ToolPath("tools/lumenhaus-validate") + " --content '" + (dir / "content").string() +
                                 "' --dump scenes/Missing.json",
                             output),
            1);
}

TEST_F(ValidatorRun, NumbersOutOfRangeAndDeepNestingAreReportedNotFatal) {
  std::string deep = R"({"name": "N"})";
  // Each pass wraps the object once more, which makes 13001 nested objects against a limit of 100
  // levels.
  for (int i = 0; i < 13000; ++i) deep = R"({"name": "N", "children": [)" + deep + "]}";
  // 1e400 is too big even for a double, so parsing fails, while 1e300 fits a double but not a
  // float. 4294967297 is 2^32 + 1 and would become a plausible 1 if cut to 32 bits. 2000000000
  // fits a 32-bit int, so it takes the field's own range to refuse it.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"objects": [{"name": "A", "transform": {"position": [1e400, 0]}}]})", "scenes/S.json: malformed JSON"},
      {R"({"objects": [{"name": "A", "transform": {"position": [1e300, 0]}}]})",
       "scenes/S.json: /A: transform.position: 1e+300 is out of range for a float"},
      {R"({"objects": [{"name": "A", "layer": 4294967297}]})", "scenes/S.json: /A: \"layer\" must be an integer 0..31"},
      {R"({"objects": [{"name": "A", "components": [{"type": "ObjectPool", "poolName": "p", "prefab": "prefabs/x", "initialSize": 2000000000}]}]})",
       "scenes/S.json: /A: ObjectPool.initialSize: 2000000000 is out of range (0..10000)"},
      {R"({"objects": [{"name": "A", "components": [{"type": "ObjectPool", "maxSize": 4294967297}]}]})",
       "scenes/S.json: /A: ObjectPool.maxSize: 4294967297 is out of range"},
      {"{\"objects\": [" + deep + "]}", "objects nest deeper than 100 levels"},
  };
  for (const auto& [scene, message] : cases) {
    SCOPED_TRACE(message);
    // The tool returns 1 after printing its report, so this also tells a reported error from a
    // crash.
    EXPECT_EQ(Validate(scene), 1) << output;
    EXPECT_NE(output.find(message), std::string::npos) << output;
  }
}

}  // namespace
}  // namespace lumen
