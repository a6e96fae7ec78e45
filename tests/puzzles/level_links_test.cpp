// What a level piece reports upwards reaches whatever the main scene binds for it: the level
// flow and the HUD, found from the level's own scene.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/di_container.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "puzzle_fixture.h"
#include "puzzles/candy_machine.h"
#include "puzzles/level_hud.h"
#include "puzzles/tree.h"
#include "services/game_flow.h"

namespace lumen::testing {
namespace {

// Level pieces are created in a level scene while the things they report to are bound in the
// container of a separate main scene, and the tests check that the reports cross over. SetUp loads
// the main scene first, because its builder creates both recorders and binds them, then the level.
// InLevel places a piece in that level, the test drives it, and the recorders keep the calls for
// comparison.
class RecordingFlow : public GameFlow {
 public:
  std::vector<float> wins;
  bool leaving = false;
  int cutters = 0;
  void GameOver(float delay) override { wins.push_back(delay); }
  // One flag answers both this question and LeavingLevel, so a test cannot give the two
  // conflicting answers.
  bool IsLeaving(const Component*) const override { return leaving; }
  void CutterDetected() override { ++cutters; }
  int CollectedCutters() const override { return cutters; }
  // Scene changes are not what these pieces report.
  void LoadMetaGame() override {}
  void LoadLevel() override {}
  void LoadLevel(int) override {}
  void ReloadGame() override {}
  void HideMainMenu() override {}
  void GoToHome(int) override {}
  bool LeavingLevel() const override { return leaving; }
  bool ChangingScene() const override { return false; }
  std::string GetStoreLink() const override { return {}; }
};

class RecordingHud : public Behaviour, public LevelHud {
 public:
  int hidden = 0;
  Camera* HudCamera() const override { return nullptr; }
  GameObject* CutterPicture() const override { return nullptr; }
  Transform* CutterLayer() const override { return nullptr; }
  Image* CutterSlot(size_t) const override { return nullptr; }
  void HideHud() override { ++hidden; }
};

class LevelLinksTest : public PuzzleTest {
 public:
  void SetUp() override {
    // The builder runs when the scene loads, so flow and hud stay null until LoadMainScene below
    // has succeeded.
    engine.scenes().RegisterScene("Main", [this](Scene& s) {
      GameObject* go = GameObject::Create("Managers");
      flow = go->AddComponent<RecordingFlow>();
      hud = go->AddComponent<RecordingHud>();
      // Both bindings use the interface type as their key, so a lookup for GameFlow or LevelHud
      // finds the recorder without knowing its class.
      s.container()->BindComponent(typeid(GameFlow), flow);
      s.container()->BindComponent(typeid(LevelHud), hud);
    });
    engine.scenes().RegisterScene("Level_1", [](Scene&) {});
    ASSERT_TRUE(engine.scenes().LoadMainScene("Main"));
    engine.scenes().LoadSceneAsync("Level_1");
    // The level loads asynchronously, so frames are stepped until its scene can be found. Ten
    // frames is the limit, after which the assertion below ends the setup.
    for (int i = 0; i < 10 && !level; ++i) {
      engine.StepFrames(1);
      level = engine.scenes().GetSceneByName("Level_1");
    }
    ASSERT_NE(level, nullptr);
  }
  template <class T>
  T* InLevel(const char* name) {
    return GameObject::CreateInScene(name, level)->AddComponent<T>();
  }

  RecordingFlow* flow = nullptr;
  RecordingHud* hud = nullptr;
  Scene* level = nullptr;
};

TEST_F(LevelLinksTest, ACandyMachineAtTheTopHidesTheHudAndWinsUnlessItsLevelIsBeingLeft) {
  struct Case {
    const char* name;
    bool leaving;
    std::vector<float> wins;
    int hidden;
  };
  const Case cases[] = {{"playing", false, {1.f}, 1}, {"being left", true, {}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorders live through both cases. Without this reset, the win and the hidden HUD from
    // "playing" would still be counted in "being left".
    flow->wins.clear();
    flow->leaving = c.leaving;
    hud->hidden = 0;
    CandyMachine* machine = InLevel<CandyMachine>("Machine");
    machine->MoveBelt(1);  // no belt: it is at the top at once
    EXPECT_EQ(flow->wins, c.wins);
    EXPECT_EQ(hud->hidden, c.hidden);
    EXPECT_EQ(machine->candyMoveCompleted, !c.leaving);
  }
}

TEST_F(LevelLinksTest, ATreeAtFullSizeWinsOnceTheFlowIsThereAndIsHarmlessWithoutIt) {
  Tree* tree = InLevel<Tree>("Tree");
  // With a total of 2, the first drop leaves wins empty and the second records one win with a
  // delay of 2.
  tree->totalDropletsToDetect = 2;
  tree->DropDetected();
  EXPECT_TRUE(flow->wins.empty());
  tree->DropDetected();
  EXPECT_EQ(flow->wins, std::vector<float>{2.f});

  // Only the binding goes. The recorder itself stays alive, so its list can still be read
  // afterwards and must hold just the one earlier win.
  engine.scenes().mainScene()->container()->Unbind<GameFlow>();
  tree->DropDetected();  // a level tried out on its own: nothing to report to
  EXPECT_EQ(flow->wins.size(), 1u);
}

}  // namespace
}  // namespace lumen::testing
