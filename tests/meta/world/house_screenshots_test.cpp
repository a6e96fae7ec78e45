// Pictures of each furnished room before and after its tasks. With LUMEN_SCREENSHOT_DIR set
// they go there (docs/screenshots/house is made this way); otherwise to the test's temporary
// folder, checked and dropped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "meta/world/house_fixture.h"
#include "platform/core/transform.h"

namespace lumen::testing {
namespace {

const char* ShotDir() {
  const char* env = std::getenv("LUMEN_SCREENSHOT_DIR");
  return env && *env ? env : nullptr;
}

class HouseScreenshotsTest : public HouseFixture {
 public:
  HouseScreenshotsTest() : HouseFixture(ShotDir() ? 720 : 270, ShotDir() ? 1280 : 480) {
    out = ShotDir() ? std::filesystem::path(ShotDir()) : dir / "shots";
    std::filesystem::create_directories(out);
  }
  void Shot(AreaType area, const std::string& name) {
    Vector3 c = Of<AreaView>(area)->center->position();
    Transform* cam = CameraController::instance->transform();
    cam->SetPosition({c.x, c.y, cam->position().z});
    Frames(1);
    const auto file = out / (name + ".png");
    ASSERT_EQ(Drive("screenshot " + file.string()), 0) << name << driverOutput;
    EXPECT_GT(std::filesystem::file_size(file), 5000u) << name << " looks empty";
  }
  /// Every sub-task of the area saved as done, decor items on look `look` (1..3).
  void Finish(AreaType area, int look) {
    TaskData* catalogue = Of<TaskData>(area);
    catalogue->LoadData();
    DecorData* decor = Of<DecorData>(area);
    for (const Task& t : catalogue->allTasks)
      for (const SubTask& s : t.subTasks) {
        int value = -1;
        if (t.type == TaskType::Decor) value = look;
        if (t.type == TaskType::Single) value = 1;
        decor->SaveData(t.key, s.key, value, false);
      }
  }
  /// The meta scene with the festival over `area`: its decorations offer their festive looks.
  void FestivalOver(AreaType area) {
    const std::filesystem::path shipped = std::filesystem::path(LUMEN_CONTENT_DIR) / "scenes" / "Meta.json";
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(shipped));
    const std::string path = "/" + AreaTypeName(area);
    for (auto& o : scene["objects"])
      if (o.value("name", "") == "Festival")
        o["components"] = {{{"type", "EventTaskHandler"}, {"taskData", path}, {"decorData", path}},
                           {{"type", "DecorationEventHandler"}, {"areaType", AreaTypeName(area)}}};
    const auto file = dir / ("Meta_festival_" + AreaTypeName(area) + ".json");
    std::ofstream(file) << scene.dump();
    engine.scenes().RegisterScene("Meta", file);
  }
  /// Every decoration and single item of the area on its festive look.
  void Redecorate(AreaType area) {
    for (const Task& t : Of<TaskData>(area)->allTasks)
      if (t.type == TaskType::Decor || t.type == TaskType::Single)
        for (const SubTask& st : t.subTasks) Of<DecorData>(area)->SaveData(t.key, st.key, 4, true);
  }
  std::filesystem::path out;
};

TEST_F(HouseScreenshotsTest, FurnishedRoomsBeforeAndAfter) {
  ASSERT_TRUE(StartMeta());
  Shot(AreaType::entrance, "entrance_locked");
  Shot(AreaType::front_lawn, "front_lawn_locked");
  Shot(AreaType::celebration, "celebration_locked");
  for (AreaType a : {AreaType::entrance, AreaType::kitchen, AreaType::front_lawn, AreaType::celebration})
    GameData::instance->SetAreaState(a, AreaState::unlocked);
  ASSERT_TRUE(Restart());
  Shot(AreaType::bedroom, "bedroom_before");
  Shot(AreaType::entrance, "entrance_before");
  Shot(AreaType::kitchen, "kitchen_before");
  Shot(AreaType::front_lawn, "front_lawn_before");
  Shot(AreaType::celebration, "celebration_before");
  Finish(AreaType::bedroom, 1);
  Finish(AreaType::entrance, 2);
  Finish(AreaType::kitchen, 3);
  Finish(AreaType::front_lawn, 1);
  Finish(AreaType::celebration, 2);
  ASSERT_TRUE(Restart());
  Settle();
  Shot(AreaType::bedroom, "bedroom_after");
  Shot(AreaType::entrance, "entrance_after");
  Shot(AreaType::kitchen, "kitchen_after");
  Shot(AreaType::front_lawn, "front_lawn_after");
  Shot(AreaType::celebration, "celebration_after");
  // The festival's redecoration: every decoration of the bedroom on its festive look.
  for (const Task& t : Of<TaskData>(AreaType::bedroom)->allTasks)
    if (t.type == TaskType::Decor)
      for (const SubTask& st : t.subTasks) Of<DecorData>(AreaType::bedroom)->SaveData(t.key, st.key, 4, true);
  ASSERT_TRUE(Restart());
  Settle();
  Shot(AreaType::bedroom, "bedroom_festive");
  // The later areas have their festive looks too, for a festival held over them.
  for (AreaType a : {AreaType::front_lawn, AreaType::celebration}) {
    FestivalOver(a);
    ASSERT_TRUE(Restart());
    Redecorate(a);
    ASSERT_TRUE(Restart());
    Settle();
    Shot(a, AreaTypeName(a) + "_festive");
  }
}

}  // namespace
}  // namespace lumen::testing
