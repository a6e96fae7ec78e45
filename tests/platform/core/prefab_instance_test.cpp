/*
 * Loads levels that contain prefab instances through the real scene loader and checks the
 * resulting object tree or the logged error. The fixture makes a temporary content folder with a
 * shared prefab and a loaded main scene; tests add prefab files with Put(), and Load() writes a
 * level, registers it and steps the engine. The checks rest on three rules: keys an instance
 * leaves out come from the prefab, a prefab's references resolve within its own copy, and a failed
 * load leaves no objects behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine_fixture.h"
#include "probe.h"
#include "platform/core/scene.h"
#include "platform/core/scene_file.h"
#include "platform/core/data_paths.h"

namespace lumen::testing {
namespace {
namespace fs = std::filesystem;

// A content folder of its own: prefabs resolve against it like the game's content/.
class PrefabInstanceTest : public EngineTest {
 protected:
  // The journal is shared by the whole process, so entries of earlier tests are dropped first. The
  // process id and the test name in the folder name keep tests that run in parallel apart. The
  // content scope has to start before a level loads, because prefab paths resolve against it.
  PrefabInstanceTest() {
    Journal().clear();
    dir = fs::temp_directory_path() / ("lumen-prefab-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "prefabs");
    fs::create_directories(dir / "levels");
    folders = std::make_unique<DataPaths::Scope>(DataPaths::Get().WithContent(dir));
    Put("prefabs/pin.json", kPin);
    Put("levels/Main.json", R"({"objects": [{"name": "Main"}]})");
    engine.scenes().RegisterScene("Main", dir / "levels/Main.json");
    EXPECT_TRUE(engine.scenes().LoadMainScene("Main"));
  }
  ~PrefabInstanceTest() override {
    // Members are destroyed only after this body, so the scope is ended by hand while its folder
    // still exists.
    folders.reset();
    fs::remove_all(dir);
  }
  // The temporary stream is closed at the end of the statement, so a load that follows reads the
  // whole text. The parent folder must already exist.
  void Put(const std::string& relative, const std::string& text) { std::ofstream(dir / relative) << text; }

  // Loads `text` as the level "L"; the scene, or null when it failed.
  Scene* Load(const std::string& text) {
    Put("levels/L.json", text);
    engine.scenes().RegisterScene("L", dir / "levels/L.json");
    auto op = engine.scenes().LoadSceneAsync("L");
    // The load advances with the engine's frames; three are enough for these files to finish or
    // fail.
    engine.StepFrames(3);
    return op->failed() ? nullptr : engine.scenes().GetSceneByName("L");
  }

  // The references use the prefab's own root name, /Pin, so they hold in an instance only if they
  // are mapped onto that copy. Glow has no component, so overriding one there has to fail.
  static constexpr const char* kPin = R"({"format": 1, "objects": [
    {"name": "Pin", "tag": "Pin", "layer": 2, "transform": {"position": [1, 1], "rotation": 30},
     "components": [{"type": "Probe", "number": 1, "label": "pin", "other": "/Pin/Head", "peer": "/Pin/Head"}],
     "children": [{"name": "Head", "components": [{"type": "Probe", "label": "head", "other": "/Pin"}],
                   "children": [{"name": "Glow"}]}]}]})";

  fs::path dir;
  std::unique_ptr<DataPaths::Scope> folders;
};

// Gives null both for a missing object and for one without a Probe. Callers read through the
// result directly, so they use it on paths that must exist.
Probe* ProbeAt(Scene* s, const char* path) {
  GameObject* go = s->FindByPath(path);
  return go ? go->GetComponent<Probe>() : nullptr;
}

// PinA overrides the root's keys and component, Head, and Glow below it, and adds a child. The
// second instance changes nothing and so shows that PinA's overrides did not reach the shared
// prefab.
TEST_F(PrefabInstanceTest, InstancesCopyThePrefabAndApplyTheirOverrides) {
  Scene* s = Load(R"({"objects": [{"name": "Level", "children": [
    {"name": "Target"},
    {"prefab": "prefabs/pin", "name": "PinA", "active": false, "layer": 4,
     "transform": {"position": [5, 6]},
     "components": [{"type": "Probe", "number": 7, "enabled": false}],
     "overrides": {"Head": {"active": false, "components": [{"type": "Probe", "label": "a", "other": "/Level/Target"}]},
                   "Head/Glow": {"name": "Shine", "transform": {"scale": 2}}},
     "children": [{"name": "Extra"}]},
    {"prefab": "prefabs/pin.json"}]}]})");
  ASSERT_NE(s, nullptr) << (log.Errors().empty() ? "" : log.Errors()[0]);

  GameObject* a = s->FindByPath("/Level/PinA");
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->layer, 4);
  EXPECT_EQ(a->tag, "Pin") << "keys the instance leaves out come from the prefab";
  EXPECT_EQ(a->transform()->localPosition(), (Vector3{5, 6, 0}));
  EXPECT_EQ(a->transform()->localEulerAngles().z, 30) << "an override of the position keeps the prefab's rotation";
  Probe* pa = a->GetComponent<Probe>();
  EXPECT_EQ(pa->number, 7);
  EXPECT_EQ(pa->label, "pin");
  EXPECT_FALSE(pa->enabled());
  // The prefab says /Pin/Head, yet this instance is called PinA: the path is mapped to this copy
  // and not looked up by name in the scene.
  EXPECT_EQ(pa->other.get(), s->FindByPath("/Level/PinA/Head")) << "the prefab's references stay inside the instance";
  EXPECT_FALSE(s->FindByPath("/Level/PinA/Head")->activeSelf());
  EXPECT_EQ(ProbeAt(s, "/Level/PinA/Head")->label, "a");
  EXPECT_EQ(ProbeAt(s, "/Level/PinA/Head")->other.get(), s->FindByPath("/Level/Target"))
      << "references written in the scene resolve in the scene";
  // The override is keyed by the prefab's name, Head/Glow, but also renames the object, so
  // afterwards it is found as Shine.
  ASSERT_NE(s->FindByPath("/Level/PinA/Head/Shine"), nullptr);
  // A single number scales x and y; z stays 1.
  EXPECT_EQ(s->FindByPath("/Level/PinA/Head/Shine")->transform()->localScale(), (Vector3{2, 2, 1}));
  EXPECT_NE(s->FindByPath("/Level/PinA/Extra"), nullptr);

  // The second instance is the prefab as written, its references inside itself.
  GameObject* b = s->FindByPath("/Level/Pin");
  // An instance without a name takes that of the prefab's root, hence /Level/Pin.
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(b->layer, 2);
  EXPECT_EQ(b->transform()->localPosition(), (Vector3{1, 1, 0}));
  EXPECT_EQ(b->GetComponent<Probe>()->number, 1);
  EXPECT_EQ(b->GetComponent<Probe>()->other.get(), s->FindByPath("/Level/Pin/Head"));
  EXPECT_EQ(b->GetComponent<Probe>()->peer.get(), ProbeAt(s, "/Level/Pin/Head"));
  EXPECT_EQ(ProbeAt(s, "/Level/Pin/Head")->other.get(), b);
  EXPECT_TRUE(ProbeAt(s, "/Level/Pin")->enabled());
  EXPECT_TRUE(std::find(Journal().begin(), Journal().end(), "Pin.Awake") != Journal().end()) << "instances wake with the scene";
}

TEST_F(PrefabInstanceTest, PrefabsNestAndOverridesReachIntoNestedInstances) {
  Put("prefabs/row.json", R"({"objects": [{"name": "Row", "components": [{"type": "Probe", "other": "/Row/Right/Head"}],
    "children": [{"prefab": "prefabs/pin", "name": "Left", "components": [{"type": "Probe", "number": 2}]},
                 {"prefab": "prefabs/pin", "name": "Right", "transform": {"position": [3, 0]}}]}]})");
  Put("prefabs/grid.json", R"({"objects": [{"name": "Grid", "children": [
    {"prefab": "prefabs/row", "name": "Top"}, {"prefab": "prefabs/row", "name": "Bottom",
     "overrides": {"Left": {"components": [{"type": "Probe", "number": 9}]}}}]}]})");
  // The level's key crosses two nested instances: Top is a row, and its Right is a pin. The path
  // starts below the grid's root, which is not named in it.
  Scene* s = Load(R"({"objects": [{"prefab": "prefabs/grid",
    "overrides": {"Top/Right/Head": {"components": [{"type": "Probe", "label": "deep"}]}}}]})");
  ASSERT_NE(s, nullptr) << (log.Errors().empty() ? "" : log.Errors()[0]);
  EXPECT_EQ(ProbeAt(s, "/Grid/Top/Left")->number, 2);
  EXPECT_EQ(ProbeAt(s, "/Grid/Bottom/Left")->number, 9);
  EXPECT_EQ(ProbeAt(s, "/Grid/Bottom/Right")->number, 1);
  EXPECT_EQ(ProbeAt(s, "/Grid/Top/Right/Head")->label, "deep");
  EXPECT_EQ(ProbeAt(s, "/Grid/Bottom/Right/Head")->label, "head");
  EXPECT_EQ(s->FindByPath("/Grid/Top/Right")->transform()->localPosition(), (Vector3{3, 0, 0}));
  // Each copy of the row maps /Row/Right/Head to its own Right, so Top and Bottom do not share a
  // target.
  EXPECT_EQ(ProbeAt(s, "/Grid/Top")->other.get(), s->FindByPath("/Grid/Top/Right/Head"));
  EXPECT_EQ(ProbeAt(s, "/Grid/Bottom")->other.get(), s->FindByPath("/Grid/Bottom/Right/Head"));
  EXPECT_EQ(ProbeAt(s, "/Grid/Bottom/Left")->other.get(), s->FindByPath("/Grid/Bottom/Left/Head"));
}

// Builds the object tree straight from the file, without loading a scene. Lookups on the template
// start below its root, so the path is One/Head and not /Pair/One/Head.
TEST_F(PrefabInstanceTest, TemplatesMayHoldInstances) {
  Put("prefabs/pair.json", R"({"objects": [{"name": "Pair", "children": [{"prefab": "prefabs/pin", "name": "One"}]}]})");
  auto t = SceneFile::BuildTemplate(SceneFile::Read(dir / "prefabs/pair.json", "prefabs/pair.json"), "prefabs/pair.json");
  ASSERT_NE(t->FindByPath("One/Head"), nullptr);
  EXPECT_EQ(t->FindByPath("One")->GetComponent<Probe>()->other.get(), t->FindByPath("One/Head"));
}

struct BrokenInstance {
  const char* name;
  const char* level;  // one object under /Level
  const char* message;
};

TEST_F(PrefabInstanceTest, BrokenInstancesFailWithOneMessageAndLeaveNothing) {
  Put("prefabs/a.json", R"({"objects": [{"name": "A", "children": [{"prefab": "prefabs/b"}]}]})");
  Put("prefabs/b.json", R"({"objects": [{"name": "B", "children": [{"prefab": "prefabs/a"}]}]})");
  Put("prefabs/self.json", R"({"objects": [{"name": "S", "children": [{"prefab": "prefabs/self"}]}]})");
  Put("prefabs/typo.json", R"({"objects": [{"name": "T", "children": [{"name": "In", "components": [{"type": "Probe", "numbr": 1}]}]}]})");
  // /Level exists in the level that uses this prefab but not in the prefab, so the reference must
  // be refused: a prefab cannot reach out of itself.
  Put("prefabs/dangling.json", R"({"objects": [{"name": "D", "components": [{"type": "Probe", "other": "/Level"}]}]})");
  Put("prefabs/two.json", R"({"objects": [{"name": "X"}, {"name": "Y"}]})");
  Put("prefabs/bound.json", R"({"bindings": [], "objects": [{"name": "X"}]})");
  Put("prefabs/outer.json", R"({"objects": [{"name": "O", "children": [{"prefab": "prefabs/typo", "name": "Inner"}]}]})");
  // In the expected text, a path before the word "in" belongs to the outer file and a path after
  // the file name to that file, so a chain reads from the level down to the fault. The layer
  // 4294967297 is 2^32 + 1: cut to 32 bits it would be 1 and pass as valid.
  const std::vector<BrokenInstance> cases = {
      {"missing file", R"({"prefab": "prefabs/none", "name": "P"})", "/Level/P: in prefabs/none.json: cannot be read"},
      {"prefab not a string", R"({"prefab": 3, "name": "P"})", "/Level/P: \"prefab\" must be the path of a prefab file"},
      {"prefab outside the content", R"({"prefab": "../secret", "name": "P"})", "/Level/P: prefab '../secret.json' may not leave the content folder"},
      {"cycle", R"({"prefab": "prefabs/a", "name": "P"})", "prefab prefabs/a.json contains itself (prefabs/a.json → prefabs/b.json → prefabs/a.json)"},
      {"itself", R"({"prefab": "prefabs/self"})", "prefab prefabs/self.json contains itself"},
      {"bad field inside the prefab", R"({"prefab": "prefabs/typo", "name": "P"})",
       "/Level/P: in prefabs/typo.json: /T/In: Probe has no field 'numbr'"},
      {"bad field two prefabs down", R"({"prefab": "prefabs/outer", "name": "P"})",
       "/Level/P: in prefabs/outer.json: /O/Inner: in prefabs/typo.json: /T/In: Probe has no field 'numbr'"},
      {"reference leaving the prefab", R"({"prefab": "prefabs/dangling"})",
       "/Level: in prefabs/dangling.json: /D: Probe.other: dangling reference: no object at '/Level'"},
      {"two roots", R"({"prefab": "prefabs/two"})", "in prefabs/two.json: a prefab holds exactly one root object"},
      {"bindings in a prefab", R"({"prefab": "prefabs/bound"})", "in prefabs/bound.json: unknown key 'bindings' (a prefab holds objects only)"},
      {"unknown instance key", R"({"prefab": "prefabs/pin", "name": "P", "colour": 1})", "/Level/P: unknown key 'colour'"},
      {"empty name", R"({"prefab": "prefabs/pin", "name": ""})", "/Level: an object needs a non-empty \"name\""},
      {"override of a missing object", R"({"prefab": "prefabs/pin", "name": "P", "overrides": {"Hed": {}}})",
       "/Level/P: overrides: prefabs/pin.json has no object 'Hed' under its root"},
      {"override with an unknown key", R"({"prefab": "prefabs/pin", "name": "P", "overrides": {"Head": {"children": []}}})",
       "/Level/P/Head: unknown key 'children'"},
      {"override of a component the prefab lacks", R"({"prefab": "prefabs/pin", "name": "P", "overrides": {"Head/Glow": {"components": [{"type": "Probe"}]}}})",
       "/Level/P/Head/Glow: the prefab has no Probe here"},
      {"override of a second component of a type", R"({"prefab": "prefabs/pin", "name": "P", "components": [{"type": "Probe", "index": 1}]})",
       "/Level/P: the prefab has no Probe number 1 here"},
      {"override with an unknown type", R"({"prefab": "prefabs/pin", "name": "P", "components": [{"type": "Nope"}]})",
       "/Level/P: unknown component type 'Nope'"},
      {"override with a wrong type", R"({"prefab": "prefabs/pin", "name": "P", "components": [{"type": "Probe", "number": "x"}]})",
       "/Level/P: Probe.number: expected an integer, found a string"},
      {"override with a dangling reference", R"({"prefab": "prefabs/pin", "name": "P", "overrides": {"Head": {"components": [{"type": "Probe", "other": "/Pin"}]}}})",
       "/Level/P/Head: Probe.other: dangling reference: no object at '/Pin'"},
      {"transform type change", R"({"prefab": "prefabs/pin", "name": "P", "transform": {"type": "RectTransform"}})",
       "/Level/P: transform.type: an instance keeps its prefab's transform type"},
      {"bad layer", R"({"prefab": "prefabs/pin", "name": "P", "layer": 4294967297})", "/Level/P: \"layer\" must be an integer 0..31"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    Journal().clear();
    size_t live = ObjectRegistry::LiveCount();
    Scene* s = Load(std::string(R"({"objects": [{"name": "Level", "children": [)") + c.level + "]}]}");
    EXPECT_EQ(s, nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    // rfind with position 0 tests for a prefix: the message must begin with the level's file, even
    // if the fault lies in a prefab.
    EXPECT_EQ(log.Errors()[0].rfind("levels/L.json: ", 0), 0u) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find(c.message), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(ObjectRegistry::LiveCount(), live);
    // Probe journals OnDestroy as well, so an empty journal also means that the half-built objects
    // were removed without a notification.
    EXPECT_TRUE(Journal().empty()) << "nothing woke";
  }
}

TEST_F(PrefabInstanceTest, DeepNestingIsRefusedWithThePath) {
  // Nested objects and nested instances count alike.
  std::string deep = R"({"name": "N"})";
  // Each pass adds one parent, so the result is 151 objects deep, well past the limit of 100.
  for (int i = 0; i < 150; ++i) deep = R"({"name": "N", "children": [)" + deep + "]}";
  Put("prefabs/deep.json", "{\"objects\": [" + deep + "]}");
  const std::vector<std::string> levels = {R"({"objects": [{"name": "Level", "children": [{"prefab": "prefabs/deep"}]}]})",
                                           "{\"objects\": [" + deep + "]}"};
  for (const std::string& level : levels) {
    log.Clear();
    EXPECT_EQ(Load(level), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("/N/N/N"), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("objects nest deeper than 100 levels"), std::string::npos) << log.Errors()[0];
  }
}

}  // namespace
}  // namespace lumen::testing
