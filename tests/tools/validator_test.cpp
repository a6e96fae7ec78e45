#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/tool_run.h"

namespace lumen {
namespace {
namespace fs = std::filesystem;

// A content folder of one scene, checked from a working folder that holds no content.
class ValidatorRun : public ::testing::Test {
 protected:
  ValidatorRun() {
    dir = fs::temp_directory_path() / ("lumen-validate-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "content/scenes");
    fs::create_directories(dir / "content/settings/files");
    fs::create_directories(dir / "elsewhere");
    std::ofstream(dir / "content/settings/files/game_data.json") << R"({"fileName": "game_data.json", "filePath": 0})";
  }
  ~ValidatorRun() override { fs::remove_all(dir); }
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
  EXPECT_EQ(Validate(R"({"objects": [{"name": "Data", "components": [{"type": "GameData", "fileSettings": "../scenes/S.json"}]}]})"), 1)
      << output;
  EXPECT_NE(output.find("scenes/S.json: /Data: GameData.fileSettings: settings asset \"../scenes/S.json\" cannot be used"),
            std::string::npos)
      << output;
}

TEST_F(ValidatorRun, NumbersOutOfRangeAndDeepNestingAreReportedNotFatal) {
  std::string deep = R"({"name": "N"})";
  for (int i = 0; i < 13000; ++i) deep = R"({"name": "N", "children": [)" + deep + "]}";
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
    EXPECT_EQ(Validate(scene), 1) << output;
    EXPECT_NE(output.find(message), std::string::npos) << output;
  }
}

}  // namespace
}  // namespace lumen
