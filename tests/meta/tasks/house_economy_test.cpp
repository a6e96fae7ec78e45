// The house's content as a player meets it: the generated catalogues against the scene's
// items, and the stars the levels pay against the prices of the tasks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "persistence/task.h"
#include "persistence/default_game_data.h"
#include "persistence/game_data.h"
#include "platform/core/data_paths.h"
#include "platform/save/save_file.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
const fs::path kContent = LUMEN_CONTENT_DIR;
// The areas in the order they open.
const char* const kChain[] = {"bedroom", "entrance", "kitchen", "front_lawn", "celebration"};

std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The catalogue the build generated from the area's sheet, as the game reads it.
std::vector<Task> Catalogue(const std::string& area) {
  const fs::path path = kContent / "Resources" / "Tasks" / (area + ".json");
  auto tasks = SaveFile::FromText(ReadText(path)).Load<std::vector<Task>>("task_data");
  EXPECT_FALSE(tasks.empty()) << path;
  return tasks;
}

bool HasDustCover(const json& components) {
  for (const auto& c : components)
    if (c.value("type", "") == "DustCover") return true;
  return false;
}

// Whether `o` is a dust sheet, by its own components or its prefab's.
bool IsDustCover(const json& o) {
  if (HasDustCover(o.value("components", json::array()))) return true;
  const std::string prefab = o.value("prefab", "");
  if (prefab.empty()) return false;
  const json p = json::parse(ReadText(kContent / (prefab + ".json")), nullptr, false);
  if (p.is_discarded()) return false;
  for (const auto& root : p.value("objects", json::array()))
    if (HasDustCover(root.value("components", json::array()))) return true;
  return false;
}

// Task keys of the items under `o` that stand under a dust sheet: their own cover list names
// one, or a sheet sits among their children.
void CollectCovered(const json& o, std::set<std::string>& covered) {
  const json children = o.value("children", json::array());
  bool sheet = false;
  for (const auto& child : children) sheet = sheet || IsDustCover(child);
  for (const auto& c : o.value("components", json::array())) {
    if (!c.contains("taskKey")) continue;
    const bool listed = c.contains("dustCovers") && !c["dustCovers"].empty();
    if (listed || sheet) covered.insert(c["taskKey"].get<std::string>());
  }
  for (const auto& child : children) CollectCovered(child, covered);
}

std::set<std::string> CoveredTasks(const std::string& area) {
  const json scene = json::parse(ReadText(kContent / "scenes" / "Meta.json"));
  std::set<std::string> covered;
  for (const auto& o : scene["objects"])
    if (o.value("name", "") == area) CollectCovered(o, covered);
  return covered;
}

TEST(HouseContent, DustCoversComeOffBeforeTheItemsUnderThemAreTouched) {
  for (const char* area : kChain) {
    SCOPED_TRACE(area);
    const std::set<std::string> covered = CoveredTasks(area);
    ASSERT_FALSE(covered.empty()) << "every area has furniture under a sheet";
    const std::vector<Task> tasks = Catalogue(area);
    int coverAt = -1;
    std::map<std::string, int> at;
    for (size_t i = 0; i < tasks.size(); ++i) {
      if (tasks[i].type == TaskType::CoverRemove) coverAt = static_cast<int>(i);
      at[tasks[i].key] = static_cast<int>(i);
    }
    ASSERT_GE(coverAt, 0) << "an area with covers has a task that removes them";
    for (const std::string& key : covered) {
      ASSERT_TRUE(at.count(key)) << key << " is in the scene but not in the catalogue";
      EXPECT_GT(at[key], coverAt) << key << " is done under its cover";
    }
  }
}

struct Pace {
  int cost = 0, spent = 0, level = 0;
};

// Buys every sub-task in catalogue order as soon as the stars allow, playing levels otherwise.
std::map<std::string, Pace> PlayThrough(int startStars) {
  std::map<std::string, Pace> out;
  int stars = startStars, level = 0, spent = 0;
  for (const char* area : kChain) {
    Pace& p = out[area];
    for (const Task& t : Catalogue(area))
      for (const SubTask& s : t.subTasks) {
        while (stars < s.stars) {
          stars += GameData::kLevelStars;
          ++level;
        }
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
  std::optional<DefaultGameData> defaults;
  {
    DataPaths::Scope shipped(DataPaths::Get().WithContent(LUMEN_CONTENT_DIR));
    defaults = DefaultGameData::LoadAsset("default_game_data.json");
  }
  ASSERT_TRUE(defaults);
  const std::vector<Task> bedroom = Catalogue("bedroom");
  ASSERT_FALSE(bedroom.empty());
  // A new player can pay for the interface tutorial's first task, and for nothing after it.
  EXPECT_EQ(defaults->Stars, bedroom.front().subTasks.front().stars);
  EXPECT_EQ(defaults->Gems, 0);

  const auto pace = PlayThrough(defaults->Stars);
  // The level chain's plan: an area every eight or nine levels at first, then a larger one over
  // each stretch of twenty-five.
  const std::map<std::string, int> target{
      {"bedroom", 8}, {"entrance", 16}, {"kitchen", 25}, {"front_lawn", 50}, {"celebration", 75}};
  const std::string doc = ReadText(fs::path(LUMEN_FIXTURES_DIR) / ".." / ".." / "docs" / "economy.md");
  ASSERT_FALSE(doc.empty());
  for (const char* area : kChain) {
    SCOPED_TRACE(area);
    const Pace& p = pace.at(area);
    EXPECT_NEAR(p.level, target.at(area), 1) << "finished after level " << p.level;
    std::smatch m;
    const std::regex row(std::string("\\| ") + area + " \\| (\\d+) \\| (\\d+) \\| (\\d+) \\|");
    ASSERT_TRUE(std::regex_search(doc, m, row)) << "docs/economy.md has no row for the area";
    EXPECT_EQ(std::stoi(m[1]), p.cost);
    EXPECT_EQ(std::stoi(m[2]), p.spent);
    EXPECT_EQ(std::stoi(m[3]), p.level);
  }
}

// Festive looks are paid with the gems of festival levels: each costs one to two levels' worth.
// Every task the catalogues offer can be done: its item stands in the area, and the looks and
// pictures the item and the panels ask for are in the content.
TEST(HouseContent, EveryCatalogueItemHasItsObjectLooksAndPictures) {
  const json scene = json::parse(ReadText(kContent / "scenes" / "Meta.json"));
  for (const char* area : kChain) {
    SCOPED_TRACE(area);
    std::set<std::string> items;
    for (const auto& o : scene["objects"])
      if (o.value("name", "") == area)
        for (const auto& root : o["children"])
          if (root.value("name", "") == "unlocked")
            for (const auto& item : root.value("children", json::array())) items.insert(item.value("name", ""));
    const fs::path art = kContent / "art" / "house";
    const bool festive = fs::exists(art / (std::string(area) + "_event_thumbs"));
    for (const Task& t : Catalogue(area)) {
      if (t.type == TaskType::UnlockArea || t.type == TaskType::BroomClean || t.type == TaskType::CoverRemove) continue;
      EXPECT_TRUE(fs::exists(art / (std::string(area) + "_thumbs") / (t.key + "_thumb.svg"))) << t.key;
      for (const SubTask& s : t.subTasks) {
        EXPECT_TRUE(items.count(s.key)) << s.key << " has no object in the area";
        if (t.type != TaskType::Decor && t.type != TaskType::Single) continue;
        // A decoration has three looks, a single item one; where the festival may come, each a festive fourth.
        std::vector<int> looks = t.type == TaskType::Decor ? std::vector<int>{1, 2, 3} : std::vector<int>{1};
        if (festive) looks.push_back(4);
        for (int n : looks) {
          for (const char* kind : {"plain", "anim"}) {
            const std::string look = fmt::format("{}_{}_new_{}_{}.json", area, s.key, n, kind);
            EXPECT_TRUE(fs::exists(kContent / "prefabs" / "house" / area / look)) << look;
          }
          if (t.type == TaskType::Decor && n <= 3) {
            EXPECT_TRUE(fs::exists(art / (std::string(area) + "_thumbs") / fmt::format("{}_thumb_{}.svg", s.key, n)))
                << s.key << " option " << n;
          }
        }
        if (festive) {
          EXPECT_TRUE(fs::exists(art / (std::string(area) + "_event_thumbs") / (s.key + "_event_thumb_panel.svg")))
              << s.key;
        }
      }
    }
  }
}

TEST(HouseEconomy, FestiveLooksCostWhatAFestivalLevelPays) {
  for (const char* area : kChain)
    for (const Task& t : Catalogue(area))
      for (const SubTask& s : t.subTasks) {
        if (s.gems == 0) continue;
        EXPECT_GE(s.gems, 30) << area << "/" << s.key;
        EXPECT_LE(s.gems, 50) << area << "/" << s.key;
      }
}

}  // namespace
}  // namespace lumen
