// The pieces that store, soak up and carry water: the spray, the honeycomb and the tube.
#include <gtest/gtest.h>

#include "platform/core/engine_fixture.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/liquid/liquid_source.h"
#include "puzzle_builders.h"
#include "puzzles/absorber_particle.h"
#include "puzzles/fill_gauge.h"
#include "puzzles/movable_tube.h"
#include "puzzles/spray.h"
#include "puzzles/tube.h"
#include "puzzles/water_absorber.h"
#include "puzzles/water_spray_top.h"

namespace lumen::testing {
namespace {

class WaterPieceTest : public EngineTest {
 public:
  // Builds an object inactive, lets `fill` set its fields, then wakes it, as a level file does.
  template <class T, class F>
  T* Piece(const std::string& name, Vector2 at, F fill) {
    GameObject* go = Marker(name, at);
    go->SetActive(false);
    T* c = go->AddComponent<T>();
    fill(*c);
    go->SetActive(true);
    return c;
  }
  // Looks only at root objects that are active, so inactive templates and children of other
  // objects are not counted.
  int Count(const std::string& name) {
    int n = 0;
    for (const auto& go : engine.scenes().GetActiveScene()->roots())
      if (go->name == name && go->activeInHierarchy()) ++n;
    return n;
  }
};

// --- Spray ---

class SprayTest : public WaterPieceTest {
 public:
  void SetUp() override {
    shot = Tagged("Water", {0, -20});
    shot->name = "Shot";
    // The template is inactive, so Count("Shot") sees only the drops that were fired, which carry
    // the same name.
    shot->SetActive(false);
    button = Shape("Button", {0, -3}, {1, 1});
    // Built before the intake, because the intake's fill function stores this pointer.
    spray = Piece<Spray>("Spray", {0, 0}, [&](Spray& s) {
      s.liquid = shot;
      s.mouth = Marker("Mouth", {1, 0})->transform();
      s.waterFlowInterval = 0.1f;
      s.force = 5;
      s.sprayEnabledImage = "levels/spray_on";
      s.sprayDisabledImage = "levels/spray_off";
      s.sprayButtonImage = button;
    });
    top = Piece<WaterSprayTop>("Intake", {0, 1}, [&](WaterSprayTop& t) { t.spray = spray; });
  }
  GameObject* shot = nullptr;
  SpriteRenderer* button = nullptr;
  Spray* spray = nullptr;
  WaterSprayTop* top = nullptr;
};

TEST_F(SprayTest, TheIntakeStoresDropsOnlyWhileTheSprayIsNotFiring) {
  EXPECT_EQ(button->sprite, "levels/spray_off") << "an empty spray shows the disabled button";
  // A Ref turns false once its object is destroyed, so it can still be tested afterwards, where a
  // plain pointer could not. The frame step that follows lets the removal take place.
  Ref<GameObject> a(Tagged("Water"));
  top->OnContact(a.get());
  engine.StepFrames(1);
  EXPECT_EQ(spray->totalWaterAbsorbedInSpray, 1);
  EXPECT_FALSE(a) << "a stored drop leaves the level";
  EXPECT_EQ(button->sprite, "levels/spray_on");
  top->OnContact(Tagged("Acid"));
  EXPECT_EQ(spray->totalWaterAbsorbedInSpray, 1) << "only water is stored";
  spray->StartWaterSpray();
  Ref<GameObject> b(Tagged("Water"));
  top->OnContact(b.get());
  engine.StepFrames(1);
  EXPECT_TRUE(b) << "while firing, drops at the intake stay in the level";
  // The one stored drop may or may not have been fired during that frame, so the store holds 1 or
  // 0, but never 2.
  EXPECT_LE(spray->totalWaterAbsorbedInSpray, 1);
}

TEST_F(SprayTest, FiringShootsOneStoredDropPerIntervalUntilTheStoreIsEmpty) {
  spray->StartWaterSpray();
  engine.StepSeconds(0.5);
  EXPECT_EQ(Count("Shot"), 0) << "an empty spray fires nothing";
  spray->EndWaterSpray();
  // Fills the store directly, without going through the intake.
  for (int i = 0; i < 3; ++i) spray->AbsorbWater();
  spray->StartWaterSpray();
  // With an interval of 0.1 s, 0.15 s has room for the first shot but not for the second, due at
  // 0.2 s. The further 0.6 s is ample for the other two.
  engine.StepSeconds(0.15);
  EXPECT_EQ(Count("Shot"), 1);
  EXPECT_EQ(spray->totalWaterAbsorbedInSpray, 2);
  engine.StepSeconds(0.6);
  EXPECT_EQ(Count("Shot"), 3);
  EXPECT_EQ(spray->totalWaterAbsorbedInSpray, 0);
  EXPECT_EQ(button->sprite, "levels/spray_off");
  spray->EndWaterSpray();
  EXPECT_EQ(spray->interval, 0);
  // Starting with an empty store is logged too: there were two starts and two ends, and each call
  // logs one line.
  EXPECT_EQ(log.Count("water spray started"), 2u);
  EXPECT_EQ(log.Count("water spray Ended"), 2u);
}

TEST_F(SprayTest, ShotsLeaveTheMouthAlongItsRightDirection) {
  // A quarter turn takes the mouth's right direction from (1, 0) to (0, 1), so the whole speed
  // must be on y.
  spray->mouth->SetLocalEulerAngles({0, 0, 90});  // pointing up
  spray->AbsorbWater();
  spray->StartWaterSpray();
  engine.StepSeconds(0.3);
  GameObject* fired = nullptr;
  for (const auto& go : engine.scenes().GetActiveScene()->roots())
    if (go->name == "Shot" && go->activeInHierarchy()) fired = go.get();
  ASSERT_NE(fired, nullptr);
  Vector2 v = fired->GetComponent<Rigidbody2D>()->velocity();
  EXPECT_GT(v.y, 0.05f);
  EXPECT_NEAR(v.x, 0, 1e-3);
}

TEST_F(SprayTest, ALiquidSourceAsTheDropShootsParticlesOfThatSource) {
  GameObject* src = Marker("Liquid", {0, -10});
  src->SetActive(false);
  auto* source = src->AddComponent<LiquidSource>();
  source->pourOnStart = false;
  // The limit of 2 is what stops the spray. Four drops are stored and one second at 0.1 s per shot
  // would be enough for all of them, so two are shot and two remain. With lifetime 0 no particle
  // ages away to make room.
  source->particleLimit = 2;
  source->lifetime = 0;
  src->SetActive(true);
  // The source must not pour by itself, or its own particles would use up the limit and be counted
  // as shots.
  source->StopPouring();
  spray->liquid = src;
  for (int i = 0; i < 4; ++i) spray->AbsorbWater();
  spray->StartWaterSpray();
  engine.StepSeconds(1);
  EXPECT_EQ(source->liveCount(), 2);
  EXPECT_EQ(spray->totalWaterAbsorbedInSpray, 2) << "drops the source cannot take stay in the store";
}

// --- Honeycomb ---

class HoneycombTest : public WaterPieceTest {
 public:
  // One cell stands for the whole capacity of 4, so each drop is worth a quarter of the gauge.
  // Without an effect, destroyParticle stays null and the comb must break silently.
  WaterAbsorber* Comb(bool withEffect) {
    cell = Shape("Cell", {0, 0}, {1, 1})->gameObject()->AddComponent<FillGauge>();
    GameObject* fx = nullptr;
    if (withEffect) {
      fx = Marker("Crumbs", {0, 0});
      // Inactive at first, so that Count("Crumbs") finds an effect only after a break has shown
      // one.
      fx->SetActive(false);
    }
    return Piece<WaterAbsorber>("Honeycomb", {0, 0}, [&](WaterAbsorber& a) {
      a.fillImageList = {Ref<FillGauge>(cell)};
      a.totalCapacity = 4;
      a.destroyParticle = fx;
      a.particlePosition = Marker("FxAt", {0, 0.5f})->transform();
    });
  }
  FillGauge* cell = nullptr;
};

TEST_F(HoneycombTest, WaterOnlyFillsItsCellsEvenBeyondCapacity) {
  WaterAbsorber* comb = Comb(true);
  Ref<WaterAbsorber> alive(comb);
  // Two drops of four give 2 / 4 = 0.5; the gauge is read after 1.1 s so that it has time to get
  // there.
  for (int i = 0; i < 2; ++i) comb->OnContact(Tagged("Water"));
  engine.StepSeconds(1.1);
  EXPECT_NEAR(cell->fillAmount(), 0.5f, 1e-3);
  // Brings the total to 8, twice the capacity: the gauge stops at 1 while dropsDetected goes on
  // counting.
  for (int i = 0; i < 6; ++i) comb->OnContact(Tagged("Water"));
  engine.StepSeconds(1.1);
  EXPECT_FLOAT_EQ(cell->fillAmount(), 1);
  EXPECT_EQ(comb->dropsDetected, 8);
  EXPECT_FALSE(comb->isDestroyed);
  EXPECT_TRUE(alive) << "water never breaks a honeycomb";
}

// `effects` is the number of active "Crumbs" objects expected after the break.
struct BreakCase {
  const char* name;
  bool withEffect;
  int effects;
};

// A class of its own, so that the plain honeycomb tests above run without parameters.
class HoneycombBreakTest : public HoneycombTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(HoneycombBreakTest, AStoneBreaksIt) {
  WaterAbsorber* comb = Comb(GetParam().withEffect);
  Ref<WaterAbsorber> ref(comb);
  comb->OnContact(Tagged("Stone"));
  // The second stone arrives in the same frame, before the broken comb is gone, and must not cause
  // a second effect.
  comb->OnContact(Tagged("Stone"));
  engine.StepFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Count("Crumbs"), GetParam().effects) << "one break effect, at most";
}

INSTANTIATE_TEST_SUITE_P(Effects, HoneycombBreakTest,
                         ::testing::Values(BreakCase{"WithEffect", true, 1}, BreakCase{"Silently", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HoneycombTest, BreakPiecesFlyFadeAndGo) {
  SpriteRenderer* piece = Shape("Piece", {0, 0}, {0.2f, 0.2f});
  auto* fx = Piece<AbsorberParticle>("Fx", {0, 0}, [&](AbsorberParticle& p) {
    p.parts = {Ref<SpriteRenderer>(piece)};
    p.target = {Ref<Transform>(Marker("To", {1, 1})->transform())};
  });
  Ref<AbsorberParticle> ref(fx);
  // The speed is left at its default. By 0.8 s the piece has reached its target and almost faded,
  // and after 1.0 s in all the effect object itself must be gone.
  engine.StepSeconds(0.8);
  EXPECT_NEAR(piece->transform()->position().x, 1, 1e-3);
  EXPECT_LT(piece->color.a, 0.2f);
  engine.StepSeconds(0.2);
  EXPECT_FALSE(ref) << "the effect lives speed + 0.2 s";
}

// --- Tube ---

class TubeTest : public WaterPieceTest {
 public:
  void SetUp() override {
    tube = Piece<Tube>("Tube", {0, 0}, [&](Tube& t) { t.targetPlace = Marker("Exit", {5, 2})->transform(); });
    // The trigger covers 0.5 units to each side of the origin, so a body placed at (0, 0.2) starts
    // inside it.
    auto* box = tube->gameObject()->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {1, 1};
  }
  Tube* tube = nullptr;
};

struct TubeCase {
  const char* tag;
  bool travels;
};

class TubeTagTest : public TubeTest, public ::testing::WithParamInterface<TubeCase> {};

TEST_P(TubeTagTest, CarriesWaterAndStonesToTheExitWithTheSameOffsetOnEveryAxis) {
  GameObject* body = Tagged(GetParam().tag, {0, 0.2f});
  engine.StepFrames(2);
  // A body in transit is switched off rather than destroyed, so the same object can be followed to
  // the exit. A body that is not carried stays active.
  EXPECT_EQ(!body->activeSelf(), GetParam().travels);
  if (!GetParam().travels) return;
  engine.StepSeconds(0.7);
  EXPECT_FALSE(body->activeSelf()) << "still inside";
  engine.StepSeconds(0.1);
  ASSERT_TRUE(body->activeSelf());
  Vector3 p = body->transform()->position();
  // The exit is at (5, 2, 0), so x alone reveals the offset. If x is 5.1, the offset is 0.1 and
  // the body should be near y 2.1 and z 0.1.
  const float r = p.x - 5;
  EXPECT_LE(std::abs(r), 0.2f + 1e-4f);
  EXPECT_NEAR(p.y - 2, r, 0.02f) << "same offset on y (less what one step of gravity moved it)";
  EXPECT_NEAR(p.z, r, 1e-4f) << "and on z";
}

INSTANTIATE_TEST_SUITE_P(Tags, TubeTagTest,
                         ::testing::Values(TubeCase{"Water", true}, TubeCase{"Stone", true}, TubeCase{"Acid", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(TubeTest, MovableTubeTravelsToItsEndAndBack) {
  GameObject* moving = Marker("Moving", {0, 0});
  auto* t = Piece<MovableTube>("MovableTube", {0, 0}, [&](MovableTube& m) {
    m.target = moving->transform();
    m.end = Marker("End", {2, 0})->transform();
  });
  (void)t;
  // One way takes about a second, so the two steps look at the far end and then at the start
  // again.
  engine.StepSeconds(1.02);
  EXPECT_NEAR(moving->transform()->position().x, 2, 0.05f);
  engine.StepSeconds(1.0);
  EXPECT_NEAR(moving->transform()->position().x, 0, 0.05f);
}

// The moving part is the mouth: what falls into its trigger area where it has travelled to goes
// through the tube.
TEST_F(TubeTest, AMovableTubesMouthCatchesWhereItHasMovedTo) {
  // The trigger is on the moving object itself and not on the tube's, so the catching area has to
  // travel with it.
  GameObject* mouth = Marker("Mouth", {0, -3});
  auto* area = mouth->AddComponent<BoxCollider2D>();
  area->isTrigger = true;
  area->size = {1, 0.5f};
  Piece<MovableTube>("MovableTube", {0, -3}, [&](MovableTube& m) {
    m.target = mouth->transform();
    m.end = Marker("End", {3, -3})->transform();
    m.targetPlace = Marker("Out", {-4, 4})->transform();
  });
  engine.StepSeconds(1.0);
  ASSERT_NEAR(mouth->transform()->position().x, 3, 0.05f);
  // By now the area reaches from 2.5 to 3.5 on x and from -3.25 to -2.75 on y, so this drop starts
  // inside it, three units away from where the mouth began.
  GameObject* drop = Tagged("Water", {3, -2.9f});
  engine.StepFrames(2);
  EXPECT_FALSE(drop->activeSelf()) << "caught at the mouth's new place";
  engine.StepSeconds(0.8);
  ASSERT_TRUE(drop->activeSelf());
  // The tolerance leaves room for an exit offset of up to 0.2.
  EXPECT_NEAR(drop->transform()->position().x, -4, 0.25f);
}

}  // namespace
}  // namespace lumen::testing
