// Trees and the candy machine: what counts as a drop, when success is requested, and how the
// belt follows the drops that travel into the machine.
#include <gtest/gtest.h>

#include "platform/liquid/liquid_source.h"
#include "platform/liquid/liquid_system.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "puzzle_builders.h"
#include "puzzles/candy_machine.h"
#include "puzzles/fill_gauge.h"
#include "puzzles/player.h"
#include "puzzles/sea_shell.h"
#include "puzzles/tree.h"
#include "puzzles/water_target.h"
#include "screens/view_game_over.h"
#include "persistence/coin_manager.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

class WaterTargetTest : public GameFixture {
 public:
  // The prefs are written before Boot() so that the game starts with them. Starting at level 3
  // makes repeated success visible: one request moves the stored level to 4, a second would move
  // it on again.
  void SetUp() override {
    Prefs::SetString("PrivacyPolicy", "True");
    Prefs::SetInt(GameManager::currentLevelPreference, 3);
    ASSERT_TRUE(Boot());
  }
  // Builds a tree with a single part, so `crown` alone shows the growth. A later call would
  // replace `crown` with the new tree's part.
  Tree* MakeTree(int total = 40) {
    GameObject* go = Marker("Tree", {0, 0});
    go->SetActive(false);  // woken with its fields set, as a level file builds it
    go->AddComponent<BoxCollider2D>()->size = {1, 1};
    crown = Shape("Crown", {0, 0.5f}, {1, 1}, go->transform());
    auto* t = go->AddComponent<Tree>();
    t->treeSprites = {Ref<SpriteRenderer>(crown)};
    t->initialScale = {0.2f, 0.2f};
    t->totalDropletsToDetect = total;
    go->SetActive(true);
    return t;
  }
  // One drop reaches the object as the physics step reports it.
  static void Touch(Player* p, const std::string& tag = "Water") { p->OnContact(Tagged(tag, {5, 5})); }
  SpriteRenderer* crown = nullptr;
};

TEST_F(WaterTargetTest, TheFortiethDropRequestsSuccessOnceAndTheTreeStaysFull) {
  Tree* tree = MakeTree();
  Frames(1);
  EXPECT_EQ(crown->transform()->localScale().x, 0.2f) << "parts start at the initial scale";
  // One drop short of the total: the scale is the share of drops counted, 39 / 40 = 0.975, and the
  // game must not be over yet.
  for (int i = 0; i < 39; ++i) Touch(tree);
  Wait(0.6);
  EXPECT_FALSE(GameManager::instance->isGameOver);
  EXPECT_NEAR(crown->transform()->localScale().x, 39.0f / 40, 1e-4);
  Touch(tree);
  // The game is over at once, while the screen comes later: it is still hidden after 1.9 s and
  // visible after 2.1 s.
  EXPECT_TRUE(GameManager::instance->isGameOver);
  EXPECT_EQ(Prefs::GetInt(GameManager::currentLevelPreference), 4);
  for (int i = 0; i < 5; ++i) Touch(tree);
  EXPECT_EQ(Prefs::GetInt(GameManager::currentLevelPreference), 4) << "later drops request nothing new";
  Wait(1.9);
  EXPECT_FALSE(ViewGameOver::instance->isVisible);
  Wait(0.2);
  EXPECT_TRUE(ViewGameOver::instance->isVisible) << "success is shown 2 s after the 40th drop";
  EXPECT_FLOAT_EQ(crown->transform()->localScale().x, 1.0f);
}

TEST_F(WaterTargetTest, ADropRestartsOnlyTheTreesGrowthAndTweensElsewhereRunToTheirEnd) {
  Tree* tree = MakeTree();
  GameObject* flying = Marker("CutterPicture", {3, 3});
  // A flight of one second that has nothing to do with the tree. It would stop short of x = 9 if a
  // drop cancelled all tweens instead of the crown's own.
  Tweens::Move(flying->transform(), {9, 9, 0}, 1);
  Frames(2);
  Touch(tree);
  // Comes while the growth from the first drop is still running, so the newer target has to
  // replace the older one.
  Touch(tree);
  EXPECT_TRUE(Tweens::IsTweening(flying->transform())) << "a drop must not freeze a flight elsewhere";
  EXPECT_TRUE(Tweens::IsTweening(crown->transform()));
  Wait(1.1);
  EXPECT_FLOAT_EQ(flying->transform()->position().x, 9) << "the flight reaches its slot";
  // 2 / 40 is 0.05, less than the initial 0.2: the share replaces the initial scale and is not
  // added to it.
  EXPECT_NEAR(crown->transform()->localScale().x, 2.0f / 40, 1e-5) << "the latest growth wins";
}

struct OtherBody {
  const char* tag;
};

class NotWaterTest : public WaterTargetTest, public ::testing::WithParamInterface<OtherBody> {};

TEST_P(NotWaterTest, IsNeitherCountedNorRemovedByATreeOrASeaShell) {
  Tree* tree = MakeTree();
  auto* shell = Marker("Shell", {2, 0})->AddComponent<SeaShell>();
  // Tree and shell get a body each, so that a removal by one cannot hide what the other does. The
  // frame that follows gives a removal time to take effect.
  Ref<GameObject> a(Tagged(GetParam().tag));
  Ref<GameObject> b(Tagged(GetParam().tag));
  tree->OnContact(a.get());
  shell->OnContact(b.get());
  Frames(1);
  EXPECT_EQ(tree->dropLetNumber, 0);
  EXPECT_EQ(shell->dropLetNumber, 0);
  EXPECT_TRUE(a) << "the body stays in the level";
  EXPECT_TRUE(b);
}

INSTANTIATE_TEST_SUITE_P(Tags, NotWaterTest, ::testing::Values(OtherBody{"Acid"}, OtherBody{"Stone"}, OtherBody{"Untagged"}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(WaterTargetTest, PouredWaterGrowsTheTreeAndPouredAcidDoesNot) {
  // Ten drops are enough here, because a tap gives 30 at most and some may miss the tree.
  Tree* tree = MakeTree(10);
  tree->transform()->SetPosition({0, -2});
  auto pour = [&](const std::string& tag, Vector2 at) {
    GameObject* go = Marker(tag + "Tap", at);
    go->transform()->SetLocalEulerAngles({0, 0, 180});  // pours downwards
    auto* s = go->AddComponent<LiquidSource>();
    s->particleTag = tag;
    // At 40 drops a second the limit of 30 is reached in 0.75 s, well within the waits below. As
    // lifetime 0 keeps drops from ageing away, a live count below 30 later means that the tree
    // took some.
    s->emissionRate = 40;
    s->particleLimit = 30;
    s->lifetime = 0;
    return s;
  };
  LiquidSource* acid = pour("Acid", {0, 0});
  Wait(2);
  EXPECT_EQ(tree->dropLetNumber, 0);
  EXPECT_GT(acid->liveCount(), 0) << "acid lies on the tree";
  acid->StopPouring();
  LiquidSource* water = pour("Water", {0.2f, 0});
  Wait(3);
  EXPECT_GE(tree->dropLetNumber, 10);
  EXPECT_TRUE(GameManager::instance->isGameOver);
  EXPECT_LT(water->liveCount(), 30) << "counted drops leave the level";
}

// --- Candy machine ---

class CandyMachineTest : public WaterTargetTest {
 public:
  // Unlike MakeTree, this adds components to active objects and sets their fields afterwards, so
  // no frame may run until it is done.
  void Build() {
    GameObject* m = Marker("Machine", {0, 0});
    machine = m->AddComponent<CandyMachine>();
    // The belt starts at x = 1 while its base and top are at x = 0, which shows whether a move
    // changes only the height.
    belt = Marker("Belt", {1, 0}, m->transform())->transform();
    machine->centerBelt = belt;
    machine->centerConveyorBeltBasePosition = Marker("BeltBase", {0, 0}, m->transform())->transform();
    machine->centerConveyorBeltTargetPosition = Marker("BeltTop", {0, 4}, m->transform())->transform();
    machine->candy = Marker("Candy", {0, 5}, m->transform())->transform();
    machine->targetCandyPosition = Marker("CandyOut", {3, 5}, m->transform())->transform();
    GameObject* s = Marker("Shell", {-2, 0});
    shell = s->AddComponent<SeaShell>();
    GameObject* pic = Marker("DropPicture", {0, 0}, s->transform());
    pic->SetActive(false);
    shell->waterDropInMachine = pic;
    shell->waterDropBasePosition = Marker("DropFrom", {-2, 1}, s->transform())->transform();
    shell->waterDropTargetPosition = Marker("DropTo", {0, 1}, s->transform())->transform();
    shell->dropWaterSpeed = 0.5f;
    gauge = Shape("Loader", {-2, -1}, {0.2f, 1}, s->transform())->gameObject()->AddComponent<FillGauge>();
    shell->loader = gauge;
  }
  CandyMachine* machine = nullptr;
  SeaShell* shell = nullptr;
  Transform* belt = nullptr;
  FillGauge* gauge = nullptr;
};

TEST_F(CandyMachineTest, TheBeltRisesAFortiethPerArrivedDropAndCompletesWhenTheFortiethArrives) {
  Build();
  const int64_t coins = CoinManager::instance->GetScore();
  for (int i = 1; i <= 39; ++i) {
    // Drops are sent one at a time, each after the belt has come to rest. With 4 units for 40
    // drops each one is worth 0.1, so the belt stands at y = 1 after the tenth.
    Touch(shell);
    Wait(0.5 + 0.5 + 0.05);  // travel, then the belt's move
    ASSERT_NEAR(belt->position().y, 4.0f * i / 40, 1e-3) << "after drop " << i;
    ASSERT_NEAR(belt->position().x, 1.0f, 1e-5) << "the belt keeps its x";
  }
  Touch(shell);
  EXPECT_FALSE(machine->candyMoveCompleted);
  // The checks follow the last drop through its stages: at 0.45 s it is travelling, at 0.95 s it
  // has arrived and the belt is moving, at 1.05 s the belt is up and the machine completes.
  Wait(0.45);
  EXPECT_FALSE(machine->candyMoveCompleted) << "the 40th drop is still travelling";
  EXPECT_FALSE(GameManager::instance->isGameOver);
  Wait(0.5);
  EXPECT_TRUE(shell->isFilled) << "the 40th drop has arrived";
  EXPECT_FALSE(machine->candyMoveCompleted) << "the belt is still carrying it up";
  EXPECT_FALSE(GameManager::instance->isGameOver);
  Wait(0.1);
  EXPECT_TRUE(machine->candyMoveCompleted);
  EXPECT_TRUE(GameManager::instance->isGameOver);
  // An extra drop after completion raises the count but must not pay the score a second time.
  Touch(shell);
  Wait(1.2);
  EXPECT_EQ(shell->dropLetNumber, 41) << "drops are still counted once full";
  EXPECT_TRUE(ViewGameOver::instance->isVisible) << "success is shown 1 s after completion";
  EXPECT_EQ(CoinManager::instance->GetScore(), coins + machine->candyMachineScore)
      << "the complete screen pays the machine's score";
  Wait(1.5);
  EXPECT_NEAR(machine->candy->position().x, 3, 1e-3) << "the candy is delivered";
  EXPECT_FLOAT_EQ(gauge->fillAmount(), 1);
}

TEST_F(CandyMachineTest, DropsTouchingBeforeTheFortiethArrivesCompleteTheMachineOnce) {
  Build();
  for (int i = 0; i < 45; ++i) Touch(shell);  // all at once: 45 travelling drops
  // Half a second of travel and half a second of belt movement fit well into this wait. Unlimited
  // progress would be 45 / 40 and carry the belt to 4.5.
  Wait(2);
  EXPECT_TRUE(machine->candyMoveCompleted);
  EXPECT_NEAR(belt->position().y, 4, 1e-3) << "progress is limited to the top";
  EXPECT_EQ(Prefs::GetInt(GameManager::currentLevelPreference), 4) << "success was requested once";
}

TEST_F(CandyMachineTest, AShellWithoutAMachineStillFillsItsLoader) {
  Build();
  Destroy(machine->gameObject());
  // The machine is gone only after a frame, so the drops must wait for it.
  Frames(1);
  for (int i = 0; i < 20; ++i) Touch(shell);
  Wait(1.6);
  // Twenty of forty drops fill half of the loader, which does not depend on the machine.
  EXPECT_NEAR(gauge->fillAmount(), 0.5f, 1e-3);
  EXPECT_FALSE(GameManager::instance->isGameOver);
}

}  // namespace
}  // namespace lumen::testing
