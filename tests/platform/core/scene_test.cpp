/*
 * Takes scenes from registration to unloading: JSON text or a builder function is registered under
 * a name, loaded by stepping frames, and checked by object path, journal and log. Tests load a
 * main scene first and the others beside it. A load builds and injects the objects before it wakes
 * them, and a failure before waking must leave nothing behind. The journal is one list for the
 * whole process, so the fixture clears it, and tests clear it again just before the events they
 * count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine_fixture.h"
#include "probe.h"
#include "platform/core/di_container.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_file.h"

namespace lumen::testing {
namespace {
namespace fs = std::filesystem;
using Events = std::vector<std::string>;

// A plain type, not a component, to show that the container also hands out ordinary objects.
struct Service {
  int value = 42;
};

class Injected : public Behaviour {
 public:
  Service* service = nullptr;
  Probe* probe = nullptr;
  bool sawServiceInAwake = false;
  // The container fills the parameters by type: in the injection test one comes from the project's
  // bindings and the other from the scene's own.
  void Construct(Service* s, Probe* p) {
    service = s;
    probe = p;
  }
  // Records whether injection came first, since checking the field after the load could not tell
  // the order.
  void Awake() override { sawServiceInAwake = service != nullptr; }
};
LUMEN_COMPONENT(Injected) {
  t.Base<Behaviour>();
  t.Inject(&Injected::Construct);
}

class SceneTest : public EngineTest {
 protected:
  SceneTest() {
    Journal().clear();
    dir = fs::temp_directory_path() / ("lumen-scene-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  ~SceneTest() override { fs::remove_all(dir); }
  // The file is closed before it is registered. A second call with the same name replaces the text
  // and registers it again, which the broken-file test relies on.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / (name + ".json")) << text;
    engine.scenes().RegisterScene(name, dir / (name + ".json"));
  }
  fs::path dir;
};

const char* kMain = R"({"format": 1, "objects": [{"name": "Main"}]})";
// The parent refers to its child before the child appears in the text, so references can be
// resolved only once the objects exist. Both are written as object paths, though peer ends up
// pointing at the child's Probe.
const char* kLevel = R"({"format": 1, "objects": [
  {"name": "Level", "tag": "Player", "layer": 3,
   "transform": {"position": [1, 2], "rotation": 45, "scale": 2},
   "components": [{"type": "Probe", "number": 5, "label": "five", "other": "/Level/Child", "peer": "/Level/Child"}],
   "children": [{"name": "Child", "active": false, "components": [{"type": "Probe", "enabled": false}]}]}]})";

TEST_F(SceneTest, FileBuildsObjectsFieldsAndReferences) {
  Write("Main", kMain);
  Write("Level_1", kLevel);
  ASSERT_TRUE(engine.scenes().LoadMainScene("Main"));
  auto op = engine.scenes().LoadSceneAsync("Level_1");
  engine.StepFrames(4);
  // isDone() throws for a failed load, so a broken file ends the test here.
  ASSERT_TRUE(op->isDone());
  Scene* s = engine.scenes().GetSceneByName("Level_1");
  ASSERT_NE(s, nullptr);
  GameObject* level = s->FindByPath("/Level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->tag, "Player");
  EXPECT_EQ(level->layer, 3);
  // Two numbers set x and y and leave z at 0; the single scale of 2 below leaves z at 1.
  EXPECT_EQ(level->transform()->localPosition(), (Vector3{1, 2, 0}));
  EXPECT_EQ(level->transform()->localEulerAngles().z, 45);
  EXPECT_EQ(level->transform()->localScale(), (Vector3{2, 2, 1}));
  Probe* p = level->GetComponent<Probe>();
  EXPECT_EQ(p->number, 5);
  EXPECT_EQ(p->label, "five");
  GameObject* child = level->FindChild("Child");
  EXPECT_EQ(p->other.get(), child);
  EXPECT_EQ(p->peer.get(), child->GetComponent<Probe>());
  EXPECT_FALSE(child->activeSelf());
  EXPECT_FALSE(child->GetComponent<Probe>()->enabled());
  // Writing goes the other way, from the object back to the path in the file.
  EXPECT_EQ(TypeRegistry::Of<Probe>()->FindField("other")->write(*p), "/Level/Child");
}

struct BrokenCase {
  const char* name;
  const char* text;
  const char* message;  // found in the message, after the file name
};

TEST_F(SceneTest, BrokenFilesFailWithOneMessageAndLeaveNothing) {
  // Some cases turn on the size of a number. 1e400 does not fit a double, so parsing itself fails;
  // 1e300 does, and is refused only when it is to be stored as a float. 4294967297 is 2^32 + 1,
  // which would become a valid 1 if it were cut to 32 bits before the range check. The missing
  // binding's text stops before the type's name, whose spelling is left open.
  const std::vector<BrokenCase> cases = {
      {"malformed json", R"({"objects": [)", "malformed JSON"},
      {"no objects", R"({"format": 1})", "needs an \"objects\" list"},
      {"future format", R"({"format": 2, "objects": []})", "unsupported format 2"},
      {"unknown component", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
       "/A/B: unknown component type 'Nope'"},
      {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "numbr": 1}]}]})",
       "/A: Probe has no field 'numbr'"},
      {"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "number": "one"}]}]})",
       "/A: Probe.number: expected an integer, found a string"},
      {"dangling reference", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "/A/Gone"}]}]})",
       "/A: Probe.other: dangling reference: no object at '/A/Gone'"},
      {"reference without the component", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "peer": "/B"}]}, {"name": "B"}]})",
       "/A: Probe.peer: object '/B' has no testing::Probe"},
      {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", "/A: unknown key 'colour'"},
      {"nameless object", R"({"objects": [{"tag": "x"}]})", "/: an object needs a non-empty \"name\""},
      {"bad layer", R"({"objects": [{"name": "A", "layer": 40}]})", "/A: \"layer\" must be an integer 0..31"},
      {"layer past 32 bits", R"({"objects": [{"name": "A", "layer": 4294967297}]})", "/A: \"layer\" must be an integer 0..31"},
      {"number past a double", R"({"objects": [{"name": "A", "transform": {"rotation": 1e400}}]})", "malformed JSON"},
      {"number past a float", R"({"objects": [{"name": "A", "transform": {"rotation": 1e300}}]})",
       "/A: transform.rotation: 1e+300 is out of range for a float"},
      {"integer past its field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "number": 4294967297}]}]})",
       "/A: Probe.number: 4294967297 is out of range (-2147483648..2147483647)"},
      {"bad vector", R"({"objects": [{"name": "A", "transform": {"position": [1]}}]})",
       "/A: transform.position: expected [x, y, z], found a list of 1"},
      {"missing binding", R"({"objects": [{"name": "A", "components": [{"type": "Injected"}]}]})",
       "/A: Injected cannot be injected: no binding for "},
  };
  Write("Main", kMain);
  ASSERT_TRUE(engine.scenes().LoadMainScene("Main"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    Journal().clear();
    Write("broken", c.text);
    // Counted after the main scene is loaded, so any difference comes from the broken one.
    size_t live = ObjectRegistry::LiveCount();
    auto op = engine.scenes().LoadSceneAsync("broken");
    engine.StepFrames(3);
    EXPECT_TRUE(op->failed());
    // A failed load throws instead of answering false, so a loop waiting on isDone() ends and does
    // not wait forever.
    EXPECT_THROW(op->isDone(), SceneOperationError);
    ASSERT_EQ(log.Errors().size(), 1u);
    // Messages name the file by its folder and file name, not by its full path.
    const std::string file = dir.filename().string() + "/broken.json: ";
    EXPECT_EQ(log.Errors()[0].rfind(file, 0), 0u) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find(c.message), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(engine.scenes().GetSceneByName("broken"), nullptr);
    EXPECT_EQ(ObjectRegistry::LiveCount(), live);
    EXPECT_TRUE(Journal().empty()) << "nothing woke";
  }
}

TEST_F(SceneTest, InjectionHappensBeforeAwakeFromProjectAndSceneBindings) {
  Service service;
  DiContainer project;
  // Bound by address: the test later expects this very object back.
  project.Bind(&service);
  engine.scenes().SetContainer(&project);
  Write("Main", kMain);
  // The binding names an object of the same scene, so the loader can inject only after Records has
  // been built.
  Write("Meta", R"({"bindings": [{"type": "Probe", "object": "/Records"}],
    "objects": [{"name": "Records", "components": [{"type": "Probe"}]},
                {"name": "User", "components": [{"type": "Injected"}]}]})");
  ASSERT_TRUE(engine.scenes().LoadMainScene("Main"));
  engine.scenes().LoadSceneAsync("Meta");
  engine.StepFrames(4);
  Scene* meta = engine.scenes().GetSceneByName("Meta");
  ASSERT_NE(meta, nullptr);
  auto* user = meta->FindByPath("/User")->GetComponent<Injected>();
  EXPECT_EQ(user->service, &service);
  EXPECT_EQ(user->probe, meta->FindByPath("/Records")->GetComponent<Probe>());
  EXPECT_TRUE(user->sawServiceInAwake);
  // Instantiated copies are injected from their scene too.
  engine.scenes().SetActiveScene(meta);
  GameObject* copy = Instantiate(meta->FindByPath("/User"));
  EXPECT_EQ(copy->GetComponent<Injected>()->service, &service);
}

TEST_F(SceneTest, LoadProgressStopsAtNinetyUntilActivationIsAllowed) {
  Write("Main", kMain);
  Write("Meta", R"({"objects": [{"name": "Meta", "components": [{"type": "Probe"}]}]})");
  ASSERT_TRUE(engine.scenes().LoadMainScene("Main"));
  std::vector<std::string> seen;
  // The last journal entry at the moment of the call tells whether the scene's object has already
  // woken. The listener adds its own entry, which places the call among Awake, OnEnable and Start.
  engine.scenes().sceneLoaded.AddListener([&](Scene* s, LoadSceneMode) {
    seen.push_back(s->name() + (Journal().back() == "Meta.OnEnable" ? " after wake" : " before wake"));
    Journal().push_back("loaded:" + s->name());
  });
  auto op = engine.scenes().LoadSceneAsync("Meta");
  // Set before the first frame, so the load cannot activate before it is held back.
  op->allowSceneActivation = false;
  float last = 0;
  for (int i = 0; i < 10; ++i) {
    engine.StepFrames(1);
    // Progress may stand still but never falls, and it halts at 0.9 while activation is held.
    EXPECT_GE(op->progress(), last);
    last = op->progress();
    EXPECT_LE(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  // A scene that is loaded but held back cannot yet be found by name.
  EXPECT_EQ(engine.scenes().GetSceneByName("Meta"), nullptr);
  Journal().clear();
  op->allowSceneActivation = true;
  engine.StepFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(seen, (std::vector<std::string>{"Meta after wake"}));
  // The entries are read by index below, so a short journal has to stop the test.
  ASSERT_GE(Journal().size(), 4u);
  // Notified after Awake/OnEnable and before Start and the first Update.
  EXPECT_EQ(Journal()[0], "Meta.Awake");
  EXPECT_EQ(Journal()[1], "Meta.OnEnable");
  EXPECT_EQ(Journal()[2], "loaded:Meta");
  EXPECT_EQ(Journal()[3], "Meta.Start");
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "Main") << "loading does not change the active scene";
}

TEST_F(SceneTest, UnloadDestroysTheSceneAndTheMainSceneCannotBeUnloaded) {
  Write("Main", kMain);
  Write("Level_1", kLevel);
  ASSERT_TRUE(engine.scenes().LoadMainScene("Main"));
  auto load = engine.scenes().LoadSceneAsync("Level_1");
  engine.StepFrames(3);
  ASSERT_TRUE(load->isDone());
  Scene* level = engine.scenes().GetSceneByName("Level_1");
  ASSERT_TRUE(engine.scenes().SetActiveScene(level));
  // A Ref turns empty when its object is destroyed; a raw pointer could not be tested after the
  // unload.
  Ref<GameObject> obj = level->FindByPath("/Level");
  Journal().clear();
  auto unload = engine.scenes().UnloadSceneAsync("Level_1");
  EXPECT_FALSE(unload->isDone());
  engine.StepFrames(1);
  EXPECT_TRUE(unload->isDone());
  EXPECT_FALSE(obj);
  EXPECT_EQ(engine.scenes().GetSceneByName("Level_1"), nullptr);
  // Level_1 was the active scene, so the role has to fall back to the main one.
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "Main");
  EXPECT_EQ(Journal(), (Events{"Level.OnDisable", "Level.OnDestroy"})) << "the inactive child never woke";

  auto mainUnload = engine.scenes().UnloadSceneAsync("Main");
  // The refusal is known at once, without a frame being stepped.
  EXPECT_TRUE(mainUnload->failed());
  EXPECT_TRUE(log.Contains("is the main scene and is never unloaded"));
  EXPECT_NE(engine.scenes().GetSceneByName("Main"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndStopsTheRoutineTestingIt) {
  struct Loader : Behaviour {
    bool passed = false;
    Routine Load() {
      // The refused load comes back as a failed operation, not as null, so the loop's first
      // isDone() throws and the error ends the routine before passed is set.
      auto op = Scenes().LoadSceneAsync("Level_99");
      while (!op->isDone()) co_await NextFrame{};
      passed = true;
    }
  };
  Write("Main", kMain);
  ASSERT_TRUE(engine.scenes().LoadMainScene("Main"));
  auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
  loader->StartCoroutine(loader->Load());
  engine.StepFrames(3);
  EXPECT_FALSE(loader->passed);
  EXPECT_TRUE(log.Contains("Scene 'Level_99' cannot be loaded"));
  EXPECT_TRUE(log.Contains("routine stopped by an error"));
  EXPECT_TRUE(engine.scenes().UnloadSceneAsync("Level_99")->failed());
}

TEST_F(SceneTest, RefusalsSayWhatFixesThem) {
  // Adds a folder so that the message has a place to suggest.
  engine.scenes().AddSceneFolder(dir);
  Write("Main", kMain);
  ASSERT_TRUE(engine.scenes().LoadMainScene("Main"));
  EXPECT_TRUE(engine.scenes().LoadSceneAsync("Level_99")->failed());
  EXPECT_TRUE(log.Contains("Scene 'Level_99' cannot be loaded: there is no scene of that name in the build (add "
                           "Level_99.json to a scene folder: " + dir.string() + ")"));
  EXPECT_TRUE(engine.scenes().UnloadSceneAsync("Level_1")->failed());
  EXPECT_TRUE(log.Contains("Scene 'Level_1' cannot be unloaded: it is not loaded (unload a scene once"));
}

TEST_F(SceneTest, ASingleLoadUnloadsTheOtherScenesButTheMainOneAndBecomesActive) {
  Write("Main", kMain);
  // The builders run later, during the load, so name is captured by value.
  for (const char* name : {"A", "B"})
    engine.scenes().RegisterScene(name, [name](Scene&) { GameObject::Create(std::string("In") + name); });
  ASSERT_TRUE(engine.scenes().LoadMainScene("Main"));
  engine.scenes().LoadSceneAsync("A");
  engine.StepFrames(5);
  ASSERT_NE(engine.scenes().GetSceneByName("A"), nullptr);
  auto op = engine.scenes().LoadSceneAsync("B", LoadSceneMode::Single);
  engine.StepFrames(5);
  ASSERT_TRUE(op->isDone());
  EXPECT_EQ(engine.scenes().GetSceneByName("A"), nullptr);
  ASSERT_NE(engine.scenes().GetSceneByName("Main"), nullptr) << "the main scene is never unloaded";
  EXPECT_EQ(engine.scenes().GetActiveScene(), engine.scenes().GetSceneByName("B"));
  EXPECT_EQ(engine.scenes().loadedScenes().size(), 2u);
}

TEST_F(SceneTest, CodeBuiltScenesLoadLikeFiles) {
  Write("Main", kMain);
  // The builder ignores its scene argument: what it creates lands in the scene being loaded, not
  // in Main.
  engine.scenes().RegisterScene("Fixture", [](Scene&) { GameObject::Create("Made")->AddComponent<Probe>(); });
  ASSERT_TRUE(engine.scenes().LoadMainScene("Main"));
  auto op = engine.scenes().LoadSceneAsync("Fixture");
  engine.StepFrames(3);
  ASSERT_TRUE(op->isDone());
  EXPECT_NE(engine.scenes().GetSceneByName("Fixture")->FindByPath("/Made"), nullptr);
  EXPECT_EQ(engine.scenes().GetSceneByName("Main")->FindByPath("/Made"), nullptr);
}

}  // namespace
}  // namespace lumen::testing
