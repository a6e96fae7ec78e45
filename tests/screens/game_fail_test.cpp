// Losing is seen: a level that can no longer be won opens the fail screen, whose Retry plays it
// again; a level with something still to release, or a piece still moving, never fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/liquid/liquid_system.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/animator.h"
#include "puzzles/level_outlook.h"
#include "puzzles/water_tank.h"
#include "screens/view_game_fail.h"
#include "screens/view_game_play.h"
#include "screens/view_main_menu.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

constexpr const char* kRetry = "/ViewGameFail/UICanvas/ViewContent/Panel/RetryButton";

class GameFailTest : public GameFixture {
 public:
  GameFailTest() : GameFixture(/*seed=*/1, 180, 320, /*shippedLevels=*/true) {}

  bool Start(int level) {
    for (const char* name : {"Level_90", "Level_91", "Level_92"})
      engine.scenes().RegisterScene(name, std::filesystem::path(LUMEN_FIXTURES_DIR) / "fail" / (std::string(name) + ".json"));
    Prefs::SetString("PrivacyPolicy", "True");
    if (!Boot()) return false;
    if (ViewMainMenu::instance) ViewMainMenu::instance->Hide();
    GameManager::instance->LoadLevel(level);
    return InLevel(level);
  }
  bool InLevel(int level) {
    const std::string name = "Level_" + std::to_string(level);
    return WaitUntil([&] { return ActiveScene() == name && !GameManager::instance->gameLoader->busy(); }, 10);
  }
  static bool Failed() { return ViewGameFail::instance && ViewGameFail::instance->isVisible; }
  static WaterTank* Tank() {
    GameObject* tap = Scenes().GetActiveScene()->FindByPath("/" + Scenes().GetActiveScene()->name() + "/Tap");
    return tap ? tap->GetComponent<WaterTank>() : nullptr;
  }
};

struct LostCase {
  int level;
  const char* what;
  // When the level stopped being winnable: all water gone, or the tank spent over a dead pool.
  bool (*lostFrom)();
  // Seconds from then to the fail screen: water that is gone is seen at once, a pool first
  // has to come to rest.
  double within;
};

bool WaterGone() {
  WaterTank* tank = GameFailTest::Tank();
  return tank && tank->poured() >= tank->amount && LiquidSystem::For(Scenes().GetActiveScene()).liveCount() == 0;
}

bool TankSpent() {
  WaterTank* tank = GameFailTest::Tank();
  return tank && tank->poured() >= tank->amount;
}

class LostLevels : public GameFailTest, public ::testing::WithParamInterface<LostCase> {};

TEST_P(LostLevels, OpenTheFailScreenSoonAndRetryPlaysAgain) {
  const LostCase& c = GetParam();
  ASSERT_TRUE(Start(c.level));
  ASSERT_TRUE(WaitUntil(c.lostFrom, 10)) << c.what;
  EXPECT_FALSE(Failed()) << "not before the level is lost";
  const double lostAt = Time::time();
  ASSERT_TRUE(WaitUntil(Failed, c.within)) << c.what << ": no fail screen " << c.within << " s after the level was lost";
  EXPECT_LE(Time::time() - lostAt, c.within);
  EXPECT_FALSE(JudgeLevel(*Scenes().GetActiveScene()).CanStillBeWon());
  EXPECT_EQ(Prefs::GetInt(GameManager::currentLevelPreference, 1), 1) << "losing does not move the counter";
  EXPECT_FALSE(GameManager::instance->isGameOver);

  const int handle = Scenes().GetActiveScene()->handle();
  ASSERT_TRUE(Tap(kRetry)) << lastTapError;
  EXPECT_FALSE(Failed());
  ASSERT_TRUE(WaitUntil([&] { return !GameManager::instance->gameLoader->busy() && Scenes().GetActiveScene()->handle() != handle; }, 10))
      << "Retry loads the level again";
  EXPECT_EQ(ActiveScene(), "Level_" + std::to_string(c.level));
  EXPECT_TRUE(GameManager::instance->Restarted);
  const std::vector<std::string> events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "level_restart"), 1);
  ASSERT_TRUE(WaitUntil(Failed, 15)) << "the replayed level is judged again";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LostLevels,
                         ::testing::Values(LostCase{90, "water drained", WaterGone, 3},
                                           LostCase{91, "water pooled with nothing to release", TankSpent, 5}),
                         [](const auto& info) { return "Level_" + std::to_string(info.param.level); });

TEST_F(GameFailTest, TheFailScreenHidesTheLevelsHint) {
  ASSERT_TRUE(Start(90));
  GameObject* hand = Find("/Level_90/Tutorial/Hand");
  ASSERT_TRUE(hand && hand->activeInHierarchy()) << "the tutorial hand shows at the start";
  ASSERT_TRUE(WaitUntil(Failed, 15));
  EXPECT_FALSE(hand->activeInHierarchy());
}

// A wall a button lowers over four seconds while the pool behind it lies still: the level is
// alive until the wall is down and the water runs over it to the tree.
TEST_F(GameFailTest, AWallStillLoweringKeepsTheLevelAlive) {
  ASSERT_TRUE(Start(92));
  ASSERT_TRUE(WaitUntil(TankSpent, 10));
  Wait(3);  // the pool comes to rest behind the wall
  ASSERT_TRUE(Tap("/Level_92/StonePin/Key")) << lastTapError;
  ASSERT_TRUE(WaitUntil([] { return Failed() || GameManager::instance->isGameOver; }, 20));
  EXPECT_FALSE(Failed()) << "the fail screen opened while the wall was still lowering";
  EXPECT_TRUE(GameManager::instance->isGameOver);
}

struct DrivenCase {
  const char* what;
  bool solid;  // the piece has a collider the water meets
  // Sets the piece moving; it stops by itself within half a second unless `stop` stops it.
  void (*drive)(GameObject& piece);
  void (*stop)(GameObject& piece);
  bool counts;
};

class DrivenPieces : public GameFailTest, public ::testing::WithParamInterface<DrivenCase> {};

// Over a level already lost (level 91's pool with nothing to release), a piece still moving that
// can change where the water goes keeps it winnable until it stops; a moving picture does not.
TEST_P(DrivenPieces, CountAsMotionWhileTheyMove) {
  const DrivenCase& c = GetParam();
  ASSERT_TRUE(Start(91));
  Scene& level = *Scenes().GetActiveScene();
  ASSERT_TRUE(WaitUntil(Failed, 15));
  ASSERT_FALSE(JudgeLevel(level).CanStillBeWon()) << JudgeLevel(level).Describe();

  GameObject* holder = GameObject::Create("Holder", level.FindByPath("/Level_91")->transform());
  holder->transform()->SetPosition({2.2f, 3.4f, 0});
  GameObject* piece = GameObject::Create("Piece", holder->transform());
  piece->transform()->SetLocalPosition({0, 0, 0});
  if (c.solid) piece->AddComponent<BoxCollider2D>()->size = {0.8f, 0.2f};
  else piece->AddComponent<SpriteRenderer>()->size = {0.8f, 0.2f};
  c.drive(*piece);
  Frames(2);
  EXPECT_EQ(JudgeLevel(level).moving, c.counts) << c.what << ": " << JudgeLevel(level).Describe();
  EXPECT_EQ(JudgeLevel(level).CanStillBeWon(), c.counts);

  if (c.stop) c.stop(*piece);
  Wait(0.6);
  EXPECT_FALSE(JudgeLevel(level).moving) << c.what << " has stopped: " << JudgeLevel(level).Describe();
}

void SetKinematic(GameObject& piece, Vector2 velocity, float turn) {
  auto* body = piece.AddComponent<Rigidbody2D>();
  body->bodyType = RigidbodyType2D::Kinematic;
  body->ApplySettings();
  body->SetVelocity(velocity);
  body->SetAngularVelocity(turn);
}

void StopKinematic(GameObject& piece) {
  auto* body = piece.GetComponent<Rigidbody2D>();
  body->SetVelocity({});
  body->SetAngularVelocity(0);
}

void Slide(GameObject& piece) {
  auto* an = piece.AddComponent<Animator>();
  AnimationClip clip;
  clip.name = "slide";
  clip.duration = 0.5f;
  clip.curves.push_back({"position", {{0, {0, 0}}, {0.5f, {0.5f, 0}}}});
  an->clips.push_back(clip);
  an->Play("slide");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DrivenPieces,
    ::testing::Values(
        DrivenCase{"a bar a tween moves", true, [](GameObject& p) { Tweens::Move(p.transform(), {1.2f, 3.4f, 0}, 0.4f); }, nullptr, true},
        DrivenCase{"a bar carried by its parent's tween", true,
                   [](GameObject& p) { Tweens::Move(p.transform()->parent(), {1.2f, 3.4f, 0}, 0.4f); }, nullptr, true},
        DrivenCase{"a kinematic bar sliding", true, [](GameObject& p) { SetKinematic(p, {-1, 0}, 0); }, StopKinematic, true},
        DrivenCase{"a kinematic bar turning", true, [](GameObject& p) { SetKinematic(p, {}, 90); }, StopKinematic, true},
        DrivenCase{"a bar a clip slides", true, Slide, nullptr, true},
        DrivenCase{"a picture a tween grows", false, [](GameObject& p) { Tweens::Scale(p.transform(), 2.0f, 0.4f); }, nullptr,
                   false}),
    [](const auto& info) {
      std::string name;
      for (char ch : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// A piece driven for good (a patrol) steers water, but once the water is gone there is nothing
// left for it to steer: level 90 drained is lost even with a bar turning over it.
TEST_F(GameFailTest, APatrolOverALevelWithNoWaterLeftDoesNotKeepItAlive) {
  ASSERT_TRUE(Start(90));
  GameObject* bar = GameObject::Create("Patrol", Find("/Level_90")->transform());
  bar->transform()->SetPosition({2.2f, 3.4f, 0});
  bar->AddComponent<BoxCollider2D>()->size = {0.8f, 0.2f};
  SetKinematic(*bar, {}, 90);
  ASSERT_TRUE(WaitUntil(WaterGone, 10));
  EXPECT_TRUE(WaitUntil(Failed, 3)) << JudgeLevel(*Scenes().GetActiveScene()).Describe();
}

// Waiting with every pin in place (the water held behind them), or with the sand undug, is no
// loss: the player can still release the water.
TEST_F(GameFailTest, ALevelWithSomethingStillToReleaseNeverFails) {
  for (int level : {1, 2, 3, 10}) {
    SCOPED_TRACE("Level_" + std::to_string(level));
    if (level == 1) {
      ASSERT_TRUE(Start(level));
    } else {
      GameManager::instance->LoadLevel(level);
      ASSERT_TRUE(InLevel(level));
    }
    Wait(12);
    EXPECT_FALSE(Failed());
    EXPECT_TRUE(JudgeLevel(*Scenes().GetActiveScene()).CanStillBeWon())
        << JudgeLevel(*Scenes().GetActiveScene()).Describe();
  }
}

// A water cannon fired into the drain in front of it until its tank is empty leaves nothing to
// act on: the level is lost, even though the cannon is still there to aim.
TEST_F(GameFailTest, ACannonWithItsTankSpentLosesTheLevel) {
  ASSERT_TRUE(Start(19));
  ASSERT_EQ(Drive("wait 1\ndrag-world -1.5 -4.1 -1.5 -4.1 8\n"), 0) << driverOutput;
  ASSERT_TRUE(WaitUntil([] { return Failed() || GameManager::instance->isGameOver; }, 15)) << "no fail screen";
  EXPECT_TRUE(Failed());
  EXPECT_FALSE(GameManager::instance->isGameOver);
}

}  // namespace
}  // namespace lumen::testing
