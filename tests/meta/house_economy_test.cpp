// The house's content as a player meets it: the catalogues against the scene's items, and the
// stars the levels pay against the prices of the tasks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "meta/tasks/area_type.h"
#include "meta/tasks/task_file_generator.h"
#include "persistence/default_game_data.h"
#include "persistence/game_data.h"
#include "platform/core/data_paths.h"
#include "platform/save/csv_reader.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = LUMEN_CONTENT_DIR;
// The order matters: stars, levels and spending carry over from one area to the next in
// PlayThrough. The names also serve as catalogue file names, scene object names and row labels in
// the economy table.
const char* const kChain[] = {"bedroom", "entrance", "kitchen"};

// A file that cannot be opened gives an empty string and no error here, so a wrong path only shows
// up where the text is parsed or searched.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<Task> Catalogue(const std::string& area) {
  auto sheet = CsvReader::Parse(ReadText(kContent / "catalogues" / (area + ".csv")));
  std::vector<Task> tasks;
  std::string error;
  // EXPECT is used because GoogleTest's ASSERT macros cannot stand in a function that returns a
  // value. After a failure the caller still gets whatever tasks were read, perhaps none.
  EXPECT_TRUE(sheet && TaskFileGenerator::ReadSheet(*sheet, area, tasks, error)) << area << ": " << error;
  return tasks;
}

// Sub-task keys of the items of `area` in the meta scene that stand under a dust cover.
std::set<std::string> CoveredItems(const std::string& area) {
  const auto scene = nlohmann::json::parse(ReadText(kContent / "scenes" / "Meta.json"));
  std::set<std::string> covered;
  for (const auto& o : scene["objects"]) {
    if (o.value("name", "") != area) continue;
    for (const auto& root : o.value("children", nlohmann::json::array())) {
      if (root.value("name", "") != "unlocked") continue;
      for (const auto& item : root.value("children", nlohmann::json::array())) {
        bool cover = false;
        // A cover is recognised in either of two ways: a component with a non-empty dustCovers
        // list, or a direct child made from a dust_cover prefab.
        for (const auto& c : item.value("components", nlohmann::json::array()))
          if (c.contains("dustCovers") && !c["dustCovers"].empty()) cover = true;
        for (const auto& child : item.value("children", nlohmann::json::array()))
          if (child.value("prefab", "").find("dust_cover") != std::string::npos) cover = true;
        if (cover) covered.insert(item.value("name", ""));
      }
    }
  }
  return covered;
}

TEST(HouseContent, DustCoversComeOffBeforeTheItemsUnderThemAreTouched) {
  for (const char* area : kChain) {
    SCOPED_TRACE(area);
    const std::set<std::string> covered = CoveredItems(area);
    ASSERT_FALSE(covered.empty()) << "the scene has covered items in every area";
    const std::vector<Task> tasks = Catalogue(area);
    // With several cover tasks the last one counts. If it is at index 2, covered items may appear
    // from index 3 on; one in the same task fails too, as the comparison is strict.
    int coverAt = -1;
    for (size_t i = 0; i < tasks.size(); ++i)
      if (tasks[i].type == TaskType::CoverRemove) coverAt = static_cast<int>(i);
    ASSERT_GE(coverAt, 0) << "an area with covers has a task that removes them";
    for (size_t i = 0; i < tasks.size(); ++i)
      for (const SubTask& s : tasks[i].subTasks)
        if (covered.count(s.key)) EXPECT_GT(static_cast<int>(i), coverAt) << s.key << " is done under its cover";
  }
}

// cost belongs to one area, while spent and level are running totals: areas costing 20 and 30
// would show spent as 20 and then 50.
struct Pace {
  int cost = 0, spent = 0, level = 0;
};

// Buys every sub-task in catalogue order as soon as the stars allow, playing levels otherwise.
std::map<std::string, Pace> PlayThrough(int startStars) {
  std::map<std::string, Pace> out;
  int stars = startStars, level = 0, spent = 0;
  for (const char* area : kChain) {
    Pace& p = out[area];
    // Levels are played only while the next price is out of reach, and what is left over is kept.
    // With 1 star, a price of 4 and levels paying 2, two levels give 5 and 1 remains. The loop
    // relies on levels paying stars.
    for (const Task& t : Catalogue(area))
      for (const SubTask& s : t.subTasks) {
        while (stars < s.stars) stars += GameData::LevelStars(++level);
        stars -= s.stars;
        p.cost += s.stars;
        spent += s.stars;
      }
    p.spent = spent;
    p.level = level;
  }
  return out;
}

TEST(HouseEconomy, PacingTableMatchesTheCataloguesAndTheLevelReward) {
  // This has to be in place before LoadAsset, so that the defaults come from the same content
  // folder as the catalogues.
  DataPaths::Scope shipped(DataPaths::Get().WithContent(LUMEN_CONTENT_DIR));
  auto defaults = DefaultGameData::LoadAsset("default_game_data.json");
  ASSERT_TRUE(defaults);
  const std::vector<Task> bedroom = Catalogue("bedroom");
  ASSERT_FALSE(bedroom.empty());
  // A new player can pay for the tutorial's first task, and for nothing after it.
  EXPECT_EQ(defaults->Stars, bedroom.front().subTasks.front().stars);
  EXPECT_EQ(defaults->Gems, 0);

  const auto pace = PlayThrough(defaults->Stars);
  // Levels by which each area should be finished, give or take one: entrance passes at 15, 16 or
  // 17.
  const std::map<std::string, int> target{{"bedroom", 8}, {"entrance", 16}, {"kitchen", 25}};
  const std::string doc = ReadText(kContent.parent_path() / "docs" / "economy.md");
  for (const char* area : kChain) {
    SCOPED_TRACE(area);
    const Pace& p = pace.at(area);
    EXPECT_NEAR(p.level, target.at(area), 1) << "finished after level " << p.level;
    std::smatch m;
    // The groups are cost, spent and level, in that order, with single spaces around the bars.
    // Unlike the targets, these must match exactly, so changing a price or a level's reward can
    // mean updating the table.
    const std::regex row(std::string("\\| ") + area + " \\| (\\d+) \\| (\\d+) \\| (\\d+) \\|");
    ASSERT_TRUE(std::regex_search(doc, m, row)) << "docs/economy.md has no row for the area";
    EXPECT_EQ(std::stoi(m[1]), p.cost);
    EXPECT_EQ(std::stoi(m[2]), p.spent);
    EXPECT_EQ(std::stoi(m[3]), p.level);
  }
}

}  // namespace
}  // namespace lumen
