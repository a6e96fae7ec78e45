// Single-number changes to real levels never reach a Box2D assertion or a huge allocation: every
// number of Level_1 and of Level_2 (sand and water) set to a table of extreme values either loads
// or is refused with an error naming the file, by the game and by the validator alike. CI runs a
// spread sample and the changes older programs aborted on; LUMEN_LEVEL_MUTATIONS=N runs every Nth
// change instead (1: every change; the sanitizer preset takes a sparser sample). And a prefab
// nesting that would build millions of objects is refused early.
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

// The build whose programs are run: this one, or LUMEN_PROGRAMS_DIR (another build's folder,
// to show what an older program does with the same changes).
fs::path Programs() {
  const char* other = std::getenv("LUMEN_PROGRAMS_DIR");
  return other && *other ? fs::path(other) : fs::path(LUMEN_BINARY_DIR);
}
// The game's content: this tree's, or LUMEN_CONTENT_DIR (the content that other build was made with).
fs::path Content() {
  const char* other = std::getenv("LUMEN_CONTENT_DIR");
  return other && *other ? fs::path(other) : fs::path(LUMEN_CONTENT_DIR);
}
std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// A level to change, and the fields its file leaves to their defaults that the test writes in
// so that they are changed too (terrain and liquid numbers come from prefabs otherwise).
struct MutatedLevel {
  const char* name;
  std::vector<std::pair<const char*, json>> added;  // JSON pointer, value written before mutating
  // Changes the old programs aborted on: always run, whatever the sample.
  std::vector<std::pair<const char*, double>> knownBad;
};

void PrintTo(const MutatedLevel& level, std::ostream* os) { *os << level.name; }

class LevelMutationTest : public ::testing::TestWithParam<MutatedLevel> {
 protected:
  LevelMutationTest() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = fs::temp_directory_path() / ("lumen-mutate-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~LevelMutationTest() override { fs::remove_all(dir); }

  // The game's content with levels/ as a folder of its own, so `level` can be rewritten.
  fs::path MirrorContent(const std::string& level) {
    const fs::path real = Content();
    fs::path mirror = dir / "content";
    fs::create_directories(mirror / "levels");
    for (const auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "levels") fs::create_directory_symlink(e.path(), mirror / e.path().filename());
    for (const auto& e : fs::directory_iterator(real / "levels"))
      if (e.path().filename() != level + ".json") fs::create_symlink(e.path(), mirror / "levels" / e.path().filename());
    return mirror;
  }

  fs::path dir;
};

TEST_P(LevelMutationTest, EveryExtremeNumberLoadsOrIsRefusedNeverAborts) {
  const MutatedLevel& param = GetParam();
  const std::string name = param.name;
  const fs::path appPath = Programs() / "src/app/lumenhaus", validatePath = Programs() / "tools/lumenhaus-validate";
  if (!fs::exists(appPath) || !fs::exists(validatePath)) GTEST_SKIP() << "the programs are not built";
  const std::string app = Quoted(appPath), validate = Quoted(validatePath);
  std::ifstream in(Content() / ("levels/" + name + ".json"));
  json level = json::parse(in);
  for (const auto& [pointer, value] : param.added) level[json::json_pointer(pointer)] = value;
  std::vector<std::string> pointers;
  Numbers(level, "", pointers);
  ASSERT_FALSE(pointers.empty());
  // JSON has no NaN or infinity: 1e300 is what comes closest (no float holds it).
  const std::vector<double> values = {0, -1, 1e-30, -1e38, 1e38, 1e300};
  // A spread sample by default: every 97th change (the step is prime to the six values); each is
  // two processes, and the sanitizer build on two cores must stay inside its time limit.
  const char* stepEnv = std::getenv("LUMEN_LEVEL_MUTATIONS");
  const size_t step = stepEnv && std::atoi(stepEnv) > 0 ? static_cast<size_t>(std::atoi(stepEnv)) : 97;
  const bool all = step == 1;
  std::vector<std::pair<std::string, double>> changes;
  size_t n = 0;
  for (const std::string& pointer : pointers)
    for (double v : values)
      if (n++ % step == 0) changes.emplace_back(pointer, v);
  if (!all)
    for (const auto& [pointer, v] : param.knownBad) {
      ASSERT_TRUE(level.contains(json::json_pointer(pointer))) << pointer << " is no longer in " << name;
      changes.emplace_back(pointer, v);
    }
  const fs::path content = MirrorContent(name);
  const std::string file = "levels/" + name + ".json";
  for (const auto& [pointer, v] : changes) {
    json changed = level;
    changed[json::json_pointer(pointer)] = v;
    std::ofstream(content / file, std::ios::trunc) << changed.dump(1);
    const std::string what = pointer + " = " + json(v).dump();
    SCOPED_TRACE(what);
    std::string out;
    const int checked = testing::RunTool(validate + " --content '" + content.string() + "'", out);
    ASSERT_TRUE(checked == 0 || checked == 1) << "the validator did not end normally: " << checked << "\n" << out;
    if (checked == 1) {
      EXPECT_NE(out.find(file + ": "), std::string::npos) << out;
    }
    const std::string data = (dir / "data").string();
    fs::remove_all(data);
    const int played = testing::RunTool(app + " --headless --seed 1 --frames 90 --scene " + name + " --content '" +
                                            content.string() + "' --data-dir '" + data + "'",
                                        out);
    EXPECT_TRUE(played == 0) << "the game did not end normally: " << played << "\n" << out;
    if (checked == 1) {
      EXPECT_NE(out.find(name), std::string::npos) << "the game said nothing of the refused level\n" << out;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelMutationTest,
    ::testing::Values(MutatedLevel{"Level_1",
                                   {},
                                   {{"/objects/0/children/1/components/1/size/0", 0},  // a box of no width
                                    {"/objects/0/children/1/transform/position/0", -1e38}}},
                      // Sand and a water tap: the digging mask's and the liquid's numbers.
                      MutatedLevel{"Level_2",
                                   {{"/objects/0/children/1/components/0/pixelsPerUnit", 20},
                                    {"/objects/0/children/1/components/0/chunkSize", 64},
                                    {"/objects/0/children/1/components/0/alphaThreshold", 127},
                                    {"/objects/0/children/1/components/0/simplifyTolerance", 0.5},
                                    {"/objects/0/children/2/overrides/Spout/components/0/emissionRate", 90},
                                    {"/objects/0/children/2/overrides/Spout/components/0/pouringSpeed", 3},
                                    {"/objects/0/children/2/overrides/Spout/components/0/spread", 5},
                                    {"/objects/0/children/2/overrides/Spout/components/0/width", 0.2},
                                    {"/objects/0/children/2/overrides/Spout/components/0/particleRadius", 0.05}},
                                   {{"/objects/0/children/1/transform/position/0", -1e38}}}),  // the sand far away
    [](const ::testing::TestParamInfo<MutatedLevel>& info) { return std::string(info.param.name); });

class PrefabNestingTest : public ::testing::Test {
 protected:
  PrefabNestingTest() : dir(fs::temp_directory_path() / ("lumen-nesting-" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~PrefabNestingTest() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(PrefabNestingTest, APrefabNestingOfMillionsOfObjectsIsRefusedEarly) {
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
  EXPECT_EQ(testing::RunTool(Quoted(Programs() / "tools/lumenhaus-validate") + " --content '" + content.string() + "'", out), 1);
  EXPECT_NE(out.find("scenes/Bomb.json: /Bomb: in prefabs/nest_7.json"), std::string::npos) << out;
  EXPECT_NE(out.find("builds more than 20000 objects"), std::string::npos) << out;
}

}  // namespace
}  // namespace lumen
