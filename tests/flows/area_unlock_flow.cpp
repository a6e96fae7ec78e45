// An area unlock: the entrance finished but for its last task, which opens the kitchen. The
// camera travels to the kitchen, its lock comes off and its first task is assigned; the next
// start opens the house in the kitchen with the entrance as it was left.
#include <cmath>
#include <regex>

#include "flows/flow.h"

namespace lumen::testing {
namespace {

class AreaUnlockFlow : public Flow {};

// The x and y of a position printed as "LABEL=[x,y,z]"; nothing when it was not printed.
std::optional<std::pair<double, double>> PrintedPoint(const std::string& output, const std::string& label) {
  const size_t at = output.find(label + "=[");
  if (at == std::string::npos) return std::nullopt;
  nlohmann::json p = nlohmann::json::parse(output.substr(at + label.size() + 1, output.find('\n', at) - at - label.size() - 1),
                                           nullptr, false);
  if (!p.is_array() || p.size() < 2) return std::nullopt;
  return std::make_pair(p[0].get<double>(), p[1].get<double>());
}
bool Near(std::optional<std::pair<double, double>> a, std::optional<std::pair<double, double>> b) {
  return a && b && std::hypot(a->first - b->first, a->second - b->second) < 0.5;
}

constexpr const char* kWhere = R"(print field @CameraController.position
print field /entrance/center.position
print field /kitchen/center.position
)";
constexpr const char* kCamera = "field @CameraController.position";

TEST_F(AreaUnlockFlow, TheKitchenOpens) {
  SeedPlayer(10, 3);
  SeedDone("bedroom");
  SeedDone("entrance", {"unlock_kitchen"});
  WriteRecord("game_data.json", {{"bedroom", 1}, {"entrance", 1}, {"kitchen", 0}, {"front_lawn", 0}, {"celebration", 0},
                                 {"current_area", 2}, {"play_count", 10}, {"tutorial_status", 1}, {"help_status", 1},
                                 {"ui_tutorial_status", 1}, {"event_tutorial_status", 1}});
  Walk(std::string(kIntoTheHouse) + kWhere + R"(expect active /kitchen/locked = true
# the last entrance task: unlock the kitchen
tap /MetaUI/UICanvas/BottomPanel/TaskBookHolder/TaskBookBtn
wait-until tappable /MetaUI/UICanvas/TaskPanel/Card/List/Content/UnlockAreaItem/Action )" + kStreamed + R"(
tap /MetaUI/UICanvas/TaskPanel/Card/List/Content/UnlockAreaItem/Action
expect pref stars = 0
expect save game_data.json current_area = 2
wait 0.2
# a tenth of a second on, the kitchen is the current area and unlocked
expect save game_data.json current_area = 3
expect save game_data.json kitchen = 1
expect active /kitchen/locked = false
# the camera travels there, and the kitchen's first task comes
wait 4
)" + kWhere + "expect save assigned_task_data.json assigned_task_data = " +
       nlohmann::json::array({Catalogue("kitchen").at(0)}).dump() + "\n");
  const auto entrance = PrintedPoint(output, "field /entrance/center.position");
  const auto kitchen = PrintedPoint(output, "field /kitchen/center.position");
  const size_t second = output.find(kCamera, output.find(kCamera) + 1);
  ASSERT_NE(second, std::string::npos) << Report();
  ASSERT_FALSE(Near(entrance, kitchen)) << Report();
  EXPECT_TRUE(Near(PrintedPoint(output, kCamera), entrance)) << "the house opens on the entrance\n" << Report();
  EXPECT_TRUE(Near(PrintedPoint(output.substr(second), kCamera), kitchen)) << "the camera went to the kitchen\n" << Report();

  // The next start: in the kitchen, its first task on the list, the entrance as it was.
  Walk(std::string(kIntoTheHouse) + kWhere + R"(expect active /kitchen/locked = false
expect active /entrance/locked = false
tap /MetaUI/UICanvas/BottomPanel/TaskBookHolder/TaskBookBtn
wait-until tappable /MetaUI/UICanvas/TaskPanel/Card/List/Content/NormalItem/Action )" + kStreamed + R"(
expect text /MetaUI/UICanvas/TaskPanel/Card/List/Content/NormalItem/Description = ")" +
       Catalogue("kitchen").at(0).value("desc", "") + R"("
wait-until active /entrance/unlocked/door/looks/entrance_door_new_1_plain )" + kStreamed + R"(
expect active /entrance/unlocked/door/old = false
)");
  EXPECT_TRUE(Near(PrintedPoint(output, kCamera), PrintedPoint(output, "field /kitchen/center.position"))) << Report();
}

}  // namespace
}  // namespace lumen::testing
