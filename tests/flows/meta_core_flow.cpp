// The house's core loop, one sub-task after another through the whole bedroom: each of the six
// kinds (a decoration look, sweeping, dust covers, boxes of junk, a single item, the next area)
// is started from the task list, charges its stars, changes the house where the player sees
// it, hides the panels for 2 s and, when its task is done, brings the next task 3 s later.
// Every ten stars spent fill the list's gift bar, whose bear flies a star back.
#include <functional>
#include <string>
#include <vector>

#include "flows/flow.h"
#include "persistence/task_type.h"
#include "platform/core/atomic_file.h"

namespace lumen::testing {
namespace {

class MetaCoreFlow : public Flow {};

constexpr const char* kTaskBook = "/MetaUI/UICanvas/BottomPanel/TaskBookHolder/TaskBookBtn";
constexpr const char* kList = "/MetaUI/UICanvas/TaskPanel/Card/List/Content/";
constexpr const char* kOptions = "/MetaUI/UICanvas/DecorOptionPanel/OptionsHolder/Options/Option";
constexpr const char* kSave = "/MetaUI/UICanvas/DecorOptionPanel/SaveHolder/SaveButton";

struct Step {
  const char* task;
  const char* subTask;
  int option;  // the look chosen for a decoration, 0 for the kinds that have no choice
  // What the house shows afterwards: objects that went away and objects that came.
  std::vector<std::string> gone, shown;
};

// The shipped bedroom in catalogue order, choosing free looks (a video unlocks the curtain's
// second and the third of the others).
const std::vector<Step>& Bedroom() {
  static const std::vector<Step> steps = {
      {"bed", "bed", 2, {"bed/old"}, {"bed/looks/bedroom_bed_new_2_anim"}},
      {"broom_clean", "broom", 0, {"bed/waste", "plant/waste", "box_1/waste"}, {}},
      {"cover_remove", "cover", 0, {"window_sill/cover_1", "lamp/cover_1"}, {}},
      {"box_clean", "box_1", 0, {"box_1/junk_1", "box_1/junk_2", "box_1/junk_3"}, {"box_1/box"}},
      {"box_clean", "box_2", 0, {"box_2/junk_1", "box_2/junk_2", "box_2/junk_3"}, {"box_2/box"}},
      {"window", "curtain", 1, {"curtain/old"}, {"curtain/looks/bedroom_curtain_new_1_anim"}},
      {"window", "window_sill", 2, {"window_sill/old"}, {"window_sill/looks/bedroom_window_sill_new_2_anim"}},
      {"plant", "plant", 0, {"plant/old"}, {"plant/looks/bedroom_plant_new_1_anim"}},
      {"lamp", "lamp", 1, {"lamp/old"}, {"lamp/looks/bedroom_lamp_new_1_anim"}},
      {"unlock_entrance", "entrance", 0, {}, {}},
  };
  return steps;
}

// The catalogue entry of a task and the price of one of its sub-tasks.
struct Listing {
  std::string desc;
  int stars = -1;
  bool last = false;  // the task's last sub-task
  std::string row;    // the task list's row for it
};
std::string RowOf(const nlohmann::json& task) {
  if (task.value("type", 0) == static_cast<int>(TaskType::UnlockArea)) return "UnlockAreaItem";
  return task["subTasks"].size() > 1 ? "ProgressiveItem" : "NormalItem";
}
Listing ListingOf(const nlohmann::json& catalogue, const std::string& task, const std::string& subTask) {
  for (const auto& t : catalogue) {
    if (t.value("key", "") != task) continue;
    const auto& subs = t["subTasks"];
    for (size_t i = 0; i < subs.size(); ++i)
      if (subs[i].value("key", "") == subTask)
        return {t.value("desc", ""), subs[i].value("stars", -1), i + 1 == subs.size(), kList + RowOf(t)};
  }
  return {};
}

// The stars that fill the task list's gift bar (the scene's value).
int GiftTarget() {
  auto text = ReadFile(std::filesystem::path(LUMEN_CONTENT_DIR) / "prefabs" / "ui" / "MetaUI.json");
  int target = 0;
  const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      if (j.value("type", "") == "UITaskGift") target = j.value("target", 0);
      for (const auto& [k, v] : j.items()) walk(v);
    } else if (j.is_array()) {
      for (const auto& v : j) walk(v);
    }
  };
  if (text) walk(nlohmann::json::parse(*text, nullptr, false));
  return target;
}

TEST_F(MetaCoreFlow, EveryKindOfSubTaskThroughTheBedroom) {
  const nlohmann::json catalogue = Catalogue("bedroom");
  const int giftTarget = GiftTarget();
  ASSERT_GT(giftTarget, 0);
  int stars = 0;
  for (const Step& s : Bedroom()) stars += ListingOf(catalogue, s.task, s.subTask).stars;
  SeedPlayer(9, stars);

  std::string script = kIntoTheHouse;
  int left = stars, spent = 0;
  for (const Step& s : Bedroom()) {
    const Listing l = ListingOf(catalogue, s.task, s.subTask);
    ASSERT_GT(l.stars, 0) << s.task << "/" << s.subTask << " is not in the shipped bedroom";
    left -= l.stars;
    const bool gift = (spent + l.stars) / giftTarget > spent / giftTarget;
    spent += l.stars;
    const std::string item = std::string("/bedroom/unlocked/") + s.subTask;
    script += std::string("\n# ") + s.task + " / " + s.subTask + ": the row offers it for its stars\n";
    script += std::string("wait-until tappable ") + kTaskBook + " 20\ntap " + kTaskBook + "\n";
    script += "wait-until tappable " + l.row + "/Action " + kStreamed + "\n";
    script += "expect text " + l.row + "/Description = \"" + l.desc + "\"\n";
    script += "expect text " + l.row + "/Action/Price = " + std::to_string(l.stars) + "\n";
    script += "tap " + l.row + "/Action\n";
    if (s.option > 0) {
      // The camera goes to the item and the choice opens; the look is tried on the item first.
      const std::string option = kOptions + std::to_string(s.option);
      script += "wait-until tappable " + option + " 20\ntap " + option + "\n";
      script += "wait-until active " + item + "/looks/bedroom_" + s.subTask + "_new_" + std::to_string(s.option) +
                "_anim " + kStreamed + "\n";
      script += std::string("expect pref stars = ") + std::to_string(left + l.stars) + "\n";
      script += std::string("wait-until tappable ") + kSave + " 10\ntap " + kSave + "\n";
    }
    script += "# done: the stars are charged and the panels step aside for 2 s\n";
    script += "expect pref stars = " + std::to_string(left) + "\n";
    if (gift) script += "# the gift bar is full: its bear brings a star\nexpect active /MetaUI/PopupCanvas/FreeBearScreen = true\n";
    script += "expect active /MetaUI/UICanvas/BottomPanel = false\nwait 1.8\n";
    script += "expect active /MetaUI/UICanvas/BottomPanel = false\nwait 0.4\n";
    script += "expect active /MetaUI/UICanvas/BottomPanel = true\n";
    if (l.last && std::string(s.task) != "unlock_entrance") {
      script += "# the task is done: off the list, and the next one comes 3 s after it was finished\n";
      script += "expect save assigned_task_data.json assigned_task_data = []\nwait 1\n";
    }
    script += "wait 1.5\n";
    if (gift) script += "expect active /MetaUI/PopupCanvas/FreeBearScreen = false\nexpect pref stars = " + std::to_string(++left) + "\n";
    for (const auto& g : s.gone) script += "expect active /bedroom/unlocked/" + g + " = false\n";
    for (const auto& n : s.shown) script += "expect active /bedroom/unlocked/" + n + " = true\n";
  }
  script += R"(
# the entrance is open: the camera went there and its first task is assigned
expect active /entrance/locked = false
expect save game_data.json current_area = 2
expect save game_data.json entrance = 1
expect save game_data.json bedroom = 1
expect save assigned_task_data.json assigned_task_data = )" +
            nlohmann::json::array({Catalogue("entrance").at(0)}).dump() + "\n";
  Walk(script);

  // The choices are on disk: one record per sub-task, with the look or -1 for the kinds that
  // have no look (a single item records 1).
  const nlohmann::json decor = Values("bedroom_decor_data.json").value("decor_data", nlohmann::json::array());
  std::vector<std::string> recorded;
  for (const auto& t : decor)
    for (const auto& st : t["subTasks"]) recorded.push_back(st.value("key", "") + "=" + std::to_string(st.value("decor_id", 0)));
  EXPECT_EQ(recorded, (std::vector<std::string>{"bed=2", "broom=-1", "cover=-1", "box_1=-1", "box_2=-1", "curtain=1",
                                                "window_sill=2", "plant=1", "lamp=1", "entrance=-1"}));
}

// A row dearer than the stars held asks the player to play for more and spends nothing.
TEST_F(MetaCoreFlow, TooFewStarsOfferALevelInstead) {
  SeedPlayer(3, 1);
  Walk(std::string(kIntoTheHouse) + "tap " + kTaskBook + "\nwait-until tappable " + kList + "NormalItem/Action " +
       kStreamed + "\ntap " + kList + R"(NormalItem/Action
wait-until active /MetaUI/PopupCanvas/NotEnoughStarsPopup 5
expect active /MetaUI/UICanvas/DecorOptionPanel = false
expect pref stars = 1
wait-until tappable /MetaUI/PopupCanvas/NotEnoughStarsPopup/Card/PlayNow 5
tap /MetaUI/PopupCanvas/NotEnoughStarsPopup/Card/PlayNow
wait-until scene Level_3 20
wait-until field @ViewGamePlay.isVisible true 20
)");
}

}  // namespace
}  // namespace lumen::testing
