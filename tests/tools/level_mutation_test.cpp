// Single-number changes to a real level never reach a Box2D assertion: every number of Level_1
// set to a table of extreme values either loads or is refused with an error naming the file,
// by the game and by the validator alike. CI runs a spread sample; LUMEN_LEVEL_MUTATIONS=1 runs
// every change. And a prefab nesting that would build millions of objects is refused early.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/tool_run.h"

namespace lumen {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Every number in `j`, as a JSON pointer.
void Numbers(const json& j, const std::string& at, std::vector<std::string>& out) {
  if (j.is_object())
    for (auto it = j.begin(); it != j.end(); ++it) Numbers(it.value(), at + "/" + it.key(), out);
  else if (j.is_array())
    for (size_t i = 0; i < j.size(); ++i) Numbers(j[i], at + "/" + std::to_string(i), out);
  else if (j.is_number())
    out.push_back(at);
}

class LevelMutationTest : public ::testing::Test {
 protected:
  LevelMutationTest() {
    dir = fs::temp_directory_path() / ("lumen-mutate-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~LevelMutationTest() override { fs::remove_all(dir); }

  // The game's content with levels/ as a folder of its own, so Level_1 can be rewritten.
  fs::path MirrorContent() {
    const fs::path real(LUMEN_CONTENT_DIR), mirror = dir / "content";
    fs::create_directories(mirror / "levels");
    for (const auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "levels") fs::create_directory_symlink(e.path(), mirror / e.path().filename());
    for (const auto& e : fs::directory_iterator(real / "levels"))
      if (e.path().filename() != "Level_1.json") fs::create_symlink(e.path(), mirror / "levels" / e.path().filename());
    return mirror;
  }

  fs::path dir;
};

TEST_F(LevelMutationTest, EveryExtremeNumberInLevel1LoadsOrIsRefusedNeverAborts) {
  const std::string app = testing::ToolPath("src/app/lumenhaus"), validate = testing::ToolPath("tools/lumenhaus-validate");
  if (!fs::exists(fs::path(LUMEN_BINARY_DIR) / "src/app/lumenhaus") || !fs::exists(fs::path(LUMEN_BINARY_DIR) / "tools/lumenhaus-validate"))
    GTEST_SKIP() << "the programs are not built";
  std::ifstream in(fs::path(LUMEN_CONTENT_DIR) / "levels/Level_1.json");
  const json level = json::parse(in);
  std::vector<std::string> pointers;
  Numbers(level, "", pointers);
  ASSERT_FALSE(pointers.empty());
  // JSON has no NaN or infinity: 1e300 is what comes closest (no float holds it).
  const std::vector<double> values = {0, -1, 1e-30, -1e38, 1e38, 1e300};
  const bool all = std::getenv("LUMEN_LEVEL_MUTATIONS") && std::string(std::getenv("LUMEN_LEVEL_MUTATIONS")) == "1";
  const fs::path content = MirrorContent();
  size_t n = 0;
  for (const std::string& pointer : pointers) {
    for (double v : values) {
      // A spread sample in CI: every 41st change (the step is prime to the six values).
      if (!all && n++ % 41 != 0) continue;
      json changed = level;
      changed[json::json_pointer(pointer)] = v;
      std::ofstream(content / "levels/Level_1.json", std::ios::trunc) << changed.dump(1);
      const std::string what = pointer + " = " + json(v).dump();
      SCOPED_TRACE(what);
      std::string out;
      const int checked = testing::RunTool(validate + " --content '" + content.string() + "'", out);
      ASSERT_TRUE(checked == 0 || checked == 1) << "the validator did not end normally: " << checked << "\n" << out;
      if (checked == 1) {
        EXPECT_NE(out.find("levels/Level_1.json: "), std::string::npos) << out;
      }
      const std::string data = (dir / "data").string();
      fs::remove_all(data);
      const int played = testing::RunTool(app + " --headless --seed 1 --frames 90 --scene Level_1 --content '" + content.string() +
                                              "' --data-dir '" + data + "'",
                                          out);
      EXPECT_TRUE(played == 0) << "the game did not end normally: " << played << "\n" << out;
      if (checked == 1) {
        EXPECT_NE(out.find("Level_1"), std::string::npos) << "the game said nothing of the refused level\n" << out;
      }
    }
  }
}

TEST_F(LevelMutationTest, APrefabNestingOfMillionsOfObjectsIsRefusedEarly) {
  const fs::path content = dir / "content";
  fs::create_directories(content / "prefabs");
  fs::create_directories(content / "scenes");
  // nest_0 is one object; nest_k holds ten nest_(k-1): nest_7 builds 10^7 objects.
  std::ofstream(content / "prefabs/nest_0.json") << R"({"objects": [{"name": "Leaf"}]})";
  for (int k = 1; k <= 7; ++k) {
    json kids = json::array();
    for (int i = 0; i < 10; ++i) kids.push_back({{"prefab", "prefabs/nest_" + std::to_string(k - 1)}, {"name", "N" + std::to_string(i)}});
    std::ofstream(content / ("prefabs/nest_" + std::to_string(k) + ".json"))
        << json{{"objects", json::array({{{"name", "Nest"}, {"children", kids}}})}}.dump();
  }
  std::ofstream(content / "scenes/Bomb.json") << R"({"objects": [{"prefab": "prefabs/nest_7", "name": "Bomb"}]})";
  std::string out;
  EXPECT_EQ(testing::RunTool(testing::ToolPath("tools/lumenhaus-validate") + " --content '" + content.string() + "'", out), 1);
  EXPECT_NE(out.find("scenes/Bomb.json: /Bomb: in prefabs/nest_7.json"), std::string::npos) << out;
  EXPECT_NE(out.find("builds more than 100000 objects"), std::string::npos) << out;
}

}  // namespace
}  // namespace lumen
