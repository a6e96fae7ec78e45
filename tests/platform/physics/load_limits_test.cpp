// Values a scene file gives the liquid and the diggable terrain are checked as it loads: a value
// that would reach a Box2D assertion or a huge allocation refuses the file with one error naming
// the file, the object and the field; sensible values still load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/engine_fixture.h"
#include "platform/core/scene.h"
#include "platform/core/scene_file.h"

namespace lumen::testing {
namespace {
namespace fs = std::filesystem;

// Both tests go through LoadThing, which rewrites a single scene file for each case, so one engine
// and one folder serve a whole table.
class LoadLimitsTest : public EngineTest {
 protected:
  LoadLimitsTest() {
    // The process id and the test name keep parallel runs, and the tests of one run, out of each
    // other's files.
    dir = fs::temp_directory_path() / ("lumen-limits-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    // The main scene is loaded once and stays while Thing is loaded and unloaded beside it.
    Write("Main", R"({"format": 1, "objects": [{"name": "Main"}]})");
    EXPECT_TRUE(engine.scenes().LoadMainScene("Main"));
  }
  ~LoadLimitsTest() override { fs::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the scene is registered. Writing the same name again replaces the earlier text.
    std::ofstream(dir / (name + ".json")) << text;
    engine.scenes().RegisterScene(name, dir / (name + ".json"));
  }
  // Loads one object "Thing" holding `component`; true when the scene loaded.
  bool LoadThing(const std::string& component) {
    // The caller counts the errors, so those of the previous case have to go first.
    log.Clear();
    Write("Thing", R"({"format": 1, "objects": [{"name": "Thing", "components": [)" + component + "]}]}");
    auto op = engine.scenes().LoadSceneAsync("Thing");
    // The load runs over frames, so failed() is read after a few of them have passed.
    engine.StepFrames(3);
    const bool loaded = !op->failed();
    // A refused file leaves nothing to unload. The two frames that follow let an unload finish
    // before the next case loads the same name.
    if (loaded) engine.scenes().UnloadSceneAsync("Thing");
    engine.StepFrames(2);
    return loaded;
  }
  fs::path dir;
};

struct LimitCase {
  const char* component;
  const char* message;  // found in the error, after "FILE: /Thing: "
};

TEST_F(LoadLimitsTest, OutOfRangeLiquidAndTerrainValuesRefuseTheFileNamingTheField) {
  // Messages that stop after the field's colon leave the number open, so the way 1e38 is printed
  // is not pinned down. Two rows expect something other than the written field: a size of 100000
  // is refused for the mask it would make, and density is reported under Collider2D.
  const std::vector<LimitCase> cases = {
      {R"({"type": "LiquidSource", "particleLimit": 2000000000})", "LiquidSource.particleLimit: 2000000000 is out of range"},
      {R"({"type": "LiquidSource", "particleLimit": -1})", "LiquidSource.particleLimit: -1 is out of range"},
      {R"({"type": "LiquidSource", "emissionRate": 1e38})", "LiquidSource.emissionRate: "},
      {R"({"type": "LiquidSource", "emissionRate": -1})", "LiquidSource.emissionRate: -1 is out of range"},
      {R"({"type": "LiquidSource", "particleRadius": 0})", "LiquidSource.particleRadius: "},
      {R"({"type": "LiquidSource", "particleRadius": -1e38})", "LiquidSource.particleRadius: "},
      {R"({"type": "LiquidSource", "pouringSpeed": 1e38})", "LiquidSource.pouringSpeed: "},
      {R"({"type": "LiquidSource", "width": -1e38})", "LiquidSource.width: "},
      {R"({"type": "LiquidSource", "spread": 1e38})", "LiquidSource.spread: "},
      {R"({"type": "DestructibleSprite", "pixelsPerUnit": 0})", "DestructibleSprite.pixelsPerUnit: 0 is out of range"},
      {R"({"type": "DestructibleSprite", "pixelsPerUnit": 1e38})", "DestructibleSprite.pixelsPerUnit: "},
      {R"({"type": "DestructibleSprite", "size": [100000, 2]})", "makes a mask wider than 4096 pixels"},
      {R"({"type": "DestructibleSprite", "size": [-1, 2]})", "DestructibleSprite.size: -1 is out of range"},
      {R"({"type": "DestructibleSprite", "size": [1e38, 2]})", "DestructibleSprite.size: "},
      {R"({"type": "DestructibleSprite", "chunkSize": 0})", "DestructibleSprite.chunkSize: 0 is out of range"},
      {R"({"type": "DestructibleSprite", "chunkSize": 100000})", "DestructibleSprite.chunkSize: 100000 is out of range"},
      {R"({"type": "DestructibleSprite", "alphaThreshold": 256})", "DestructibleSprite.alphaThreshold: 256 is out of range"},
      {R"({"type": "DestructibleSprite", "simplifyTolerance": -1})", "DestructibleSprite.simplifyTolerance: -1 is out of range"},
      {R"({"type": "DestructibleSprite", "density": -1e38})", "Collider2D.density: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    EXPECT_FALSE(LoadThing(c.component));
    // ASSERT rather than EXPECT, because the next line reads entry 0 and needs it to exist.
    ASSERT_EQ(log.Errors().size(), 1u);
    const std::string error = log.Errors()[0];
    // The match starts at the test's own folder, so the spelling of the temporary path before it
    // does not matter.
    EXPECT_NE(error.find(dir.filename().string() + "/Thing.json: /Thing: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST_F(LoadLimitsTest, SensibleLiquidAndTerrainValuesLoad) {
  // Zero is fine for speed, spread, width and alpha threshold, while the table above refuses it
  // for radius, pixels per unit and chunk size. A lifetime of -1 and a width of -0.5 load too, so
  // a negative value is not refused everywhere.
  for (const char* component : {
           R"({"type": "LiquidSource"})",
           R"({"type": "LiquidSource", "particleLimit": 1500, "emissionRate": 240, "pouringSpeed": 0, "spread": 0, "width": 0})",
           R"({"type": "LiquidSource", "lifetime": -1, "particleRadius": 0.06, "width": -0.5})",
           R"({"type": "DestructibleSprite", "size": [5.6, 3.1]})",
           R"({"type": "DestructibleSprite", "size": [2, 1], "pixelsPerUnit": 40, "chunkSize": 16, "alphaThreshold": 0})",
       }) {
    SCOPED_TRACE(component);
    EXPECT_TRUE(LoadThing(component));
    // The text after << is evaluated only when the expectation fails, and then there is an entry 0
    // to print.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
  }
}

}  // namespace
}  // namespace lumen::testing
