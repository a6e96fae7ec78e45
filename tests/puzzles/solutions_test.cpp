// Every shipped level is won by its committed solution: the driver script in
// content/levels/solutions/Level_N.script, played from a fresh start under a fixed seed, must
// reach the level complete screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/services/analytics_service.h"
#include "puzzles/tree.h"
#include "screens/view_game_over.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

namespace fs = std::filesystem;

// Each solution script on disk becomes one test, which boots the game, plays the level through the
// driver and checks the win, the saved progress and the analytics order. It then moves on to the
// next level to see that nothing carries over from the one just won. Two further tests cover
// restarting from the HUD and the reading of level numbers from scene names, on which the ordering
// of the scripts and the choice of level depend.
fs::path SolutionsDir() { return fs::path(LUMEN_CONTENT_DIR) / "levels" / "solutions"; }

// A missing folder gives an empty list instead of an exception, because of the error code. Sorting
// goes by level number, since plain text order would put Level_10 before Level_2.
std::vector<std::string> SolvedLevels() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(SolutionsDir(), ec))
    if (e.path().extension() == ".script") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return GameManager::LevelNumberOf(a) < GameManager::LevelNumberOf(b);
  });
  return names;
}

// "level_start level_4" and the like, oldest first.
std::vector<std::string> LevelEvents() {
  std::vector<std::string> out;
  AnalyticsService* s = Instance<AnalyticsService>::TryGet();
  if (!s) return out;
  for (const std::string& line : s->LastEvents(100000)) {
    // With exceptions turned off, a line that is not valid JSON parses to a discarded value, which
    // is not an object and so is skipped below.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains("parameters") || !j["parameters"].contains("level_id")) continue;
    out.push_back(j["name"].get<std::string>() + " " + j["parameters"]["level_id"].get<std::string>());
  }
  return out;
}

class SolutionTest : public GameFixture, public ::testing::WithParamInterface<std::string> {
 public:
  SolutionTest() : GameFixture(/*seed=*/1, 180, 320, /*shippedLevels=*/true) {}
};

TEST_P(SolutionTest, WinsTheLevelFromAFreshStart) {
  const std::string level = GetParam();
  const int n = GameManager::LevelNumberOf(level);
  // LevelNumberOf returns 0 for a name that is not a level, so a misnamed script stops here before
  // anything is booted.
  ASSERT_GT(n, 0) << level << ": a solution must be named after its level (Level_N.script)";
  std::ifstream in(SolutionsDir() / (level + ".script"));
  std::stringstream script;
  script << in.rdbuf();
  Prefs::SetString("PrivacyPolicy", "True");
  ASSERT_TRUE(Boot());
  GameManager::instance->PlayLevel(n);
  const int rc = Drive(script.str());
  EXPECT_EQ(rc, 0) << level << ": its solution failed:\n" << driverOutput;
  const bool won = WaitUntil([] { return ViewGameOver::instance && ViewGameOver::instance->isVisible; }, 5);
  EXPECT_TRUE(won) << level << " did not reach the level complete screen\n" << driverOutput;
  EXPECT_FALSE(log.Contains("can no longer be won")) << level << ": the fail screen opened on the way";
  // Progress wraps after the last level. With a maxLevel of 25, winning level 4 stores 5 and
  // winning level 25 stores 1.
  const int next = n + 1 > GameManager::instance->maxLevel ? 1 : n + 1;
  EXPECT_EQ(Prefs::GetInt(GameManager::currentLevelPreference), next) << level;
  // The remaining steps start from the Next button on the complete screen, so without a win they
  // would only add misleading failures.
  if (!won) return;

  // Next, while this level's water may still be running: the next level starts unwon.
  const std::string nextScene = "Level_" + std::to_string(next);
  ASSERT_TRUE(Tap("/ViewGameOver/UICanvas/ViewContent/nextButton")) << level << ": " << lastTapError;
  // The scene being active is not enough; the loader must also have finished before the new
  // level's state is judged.
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == nextScene && !GameManager::instance->gameLoader->busy(); }, 10))
      << level << ": Next did not reach " << nextScene;
  // This leaves time for a late win from the old level to show up wrongly in the new one.
  Wait(1.5);
  EXPECT_EQ(Prefs::GetInt(GameManager::currentLevelPreference), next) << level << ": the next level counted as won";
  EXPECT_FALSE(ViewGameOver::instance->isVisible) << level << ": the complete screen came up in " << nextScene;
  EXPECT_FALSE(GameManager::instance->isGameOver) << level;
  const std::vector<std::string> events = LevelEvents();
  const auto end = std::find(events.begin(), events.end(), "level_end level_" + std::to_string(n));
  const auto start = std::find(events.begin(), events.end(), "level_start level_" + std::to_string(next));
  // Both events must be found before their positions are compared, because a missing start would
  // sit at the end of the list and still pass the order check.
  EXPECT_TRUE(end != events.end() && start != events.end() && end < start)
      << level << ": the level's end must come before the next level's start";
  EXPECT_EQ(std::count(events.begin(), events.end(), "level_end level_" + std::to_string(next)), 0) << level;
}

class ShippedLevelTest : public GameFixture {
 public:
  ShippedLevelTest() : GameFixture(/*seed=*/1, 180, 320, /*shippedLevels=*/true) {}
};

TEST_F(ShippedLevelTest, RestartFromTheHudBuildsTheLevelAfresh) {
  Prefs::SetString("PrivacyPolicy", "True");
  ASSERT_TRUE(Boot());
  GameManager::instance->PlayLevel(3);
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Level_3"; }, 10));
  Wait(3.5);  // the HUD's buttons come alive 3 s after the level shows
  ASSERT_TRUE(Tap("/Level_3/StonePin/Key")) << lastTapError;
  ASSERT_TRUE(WaitUntil([&] { return !Find("/Level_3/Honeycomb"); }, 5)) << "the stone broke the honeycomb";
  ASSERT_TRUE(Tap("@ViewGamePlay.restart")) << lastTapError;
  // The active scene has the same name before and after a restart, so the return of the broken
  // honeycomb is what shows that the level was rebuilt.
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Level_3" && Find("/Level_3/Honeycomb"); }, 10))
      << "the level is built again";
  Wait(1);
  EXPECT_GT(Find("/Level_3/Stone")->transform()->position().y, 2) << "the stone is back on its shelf";
  EXPECT_EQ(Get<Tree>("/Level_3/Tree")->dropLetNumber, 0);
  EXPECT_FALSE(GameManager::instance->isGameOver);
  EXPECT_TRUE(GameManager::instance->Restarted);
  EXPECT_EQ(Prefs::GetInt(GameManager::currentLevelPreference), 3);
}

TEST(LevelNames, OnlyLevelUnderscoreAndANumberNameALevel) {
  // Zero stands for "not a level". The cases cover a missing number, trailing letters, wrong case,
  // other scene names and a number that is too large.
  const struct {
    const char* name;
    int level;
  } cases[] = {{"Level_1", 1}, {"Level_25", 25}, {"Level_0", 0}, {"Level_", 0}, {"Level_3a", 0},
               {"level_3", 0}, {"Meta", 0}, {"SandWaterFixture", 0}, {"Level_99999", 0}};
  for (const auto& c : cases) EXPECT_EQ(GameManager::LevelNumberOf(c.name), c.level) << c.name;
}

// GoogleTest reports a failure for a parameterized test without instances, which would happen here
// if no solution scripts were found.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SolutionTest);
// The script's stem doubles as the test name, so it may hold only letters, digits and underscores,
// as Level_4 does.
INSTANTIATE_TEST_SUITE_P(Levels, SolutionTest, ::testing::ValuesIn(SolvedLevels()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace lumen::testing
