// The water cannon turns towards the pointer, pours faster the farther the pointer is, and only
// while the pointer is held.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/pointer_input.h"
#include "platform/liquid/liquid_source.h"
#include "platform/render/camera.h"
#include "puzzles/fill_gauge.h"
#include "puzzles/transform_to_mouse_direction.h"
#include "puzzles/water_tank.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

class WaterCannonTest : public GameFixture {
 protected:
  WaterCannonTest() {
    GameObject* camGo = GameObject::Create("LevelCamera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 0, -10});
    cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 20;
    GameObject* go = GameObject::Create("Cannon");
    source = go->AddComponent<LiquidSource>();
    cannon = go->AddComponent<TransformToMouseDirection>();
  }
  // Goes through the camera so that tests can speak in world units, then runs one frame so that
  // the queued event is handled before the caller checks anything.
  void Pointer(PointerAction a, Vector2 world) {
    PointerInput::QueuePointer({0, a, cam->WorldToScreenPoint({world.x, world.y, 0}).xy()});
    Frames(1);
  }
  // Brings the angle into the range above -180 up to 180, so that turns to the right read as
  // negative: 270 stays 270 after the modulo and becomes -90.
  float Angle() const {
    float z = std::fmod(cannon->transform()->eulerAngles().z + 360.0f, 360.0f);
    return z > 180 ? z - 360 : z;
  }
  Camera* cam = nullptr;
  LiquidSource* source = nullptr;
  TransformToMouseDirection* cannon = nullptr;
};

TEST_F(WaterCannonTest, ItAimsAtThePointerWithASpeedLimitedToSevenToTwentyFive) {
  EXPECT_FALSE(source->IsPouring());
  struct Case {
    Vector2 pointer;
    float angle, speed;
  };
  // The speeds fit three times the distance from the cannon, held between 7 and 25: distance 4
  // gives 12, 5 gives 15, 1 would give 3 and is raised to 7, 12 would give 36 and is cut to 25.
  // Angle 0 points up.
  const Case cases[] = {{{0, 4}, 0, 12}, {{1, 0}, -90, 7}, {{-5, 0}, 90, 15}, {{0, -12}, 180, 25}};
  for (const Case& c : cases) {
    Pointer(PointerAction::Move, c.pointer);
    // Straight down may come out as 180 or just above -180, so the size is compared first and the
    // sign only for the other directions.
    EXPECT_NEAR(std::fabs(Angle()), std::fabs(c.angle), 0.5f) << c.pointer.x << "," << c.pointer.y;
    if (c.angle != 180) { EXPECT_NEAR(Angle(), c.angle, 0.5f); }
    EXPECT_NEAR(source->pouringSpeed, c.speed, 0.05f) << c.pointer.x << "," << c.pointer.y;
  }
}

TEST_F(WaterCannonTest, ItKeepsItsPoseUntilThePointerShowsItself) {
  cannon->transform()->SetEulerAngles({0, 0, -40});
  Frames(3);
  EXPECT_NEAR(Angle(), -40, 0.01f) << "a stale pointer position is no aim";
  Pointer(PointerAction::Move, {-5, 0});
  EXPECT_NEAR(Angle(), 90, 0.5f);
}

TEST_F(WaterCannonTest, ItPoursOnlyWhileThePointerIsHeld) {
  Pointer(PointerAction::Move, {0, 4});
  EXPECT_FALSE(source->IsPouring());
  Pointer(PointerAction::Down, {0, 4});
  EXPECT_TRUE(source->IsPouring());
  Wait(0.5);
  EXPECT_GT(source->liveCount(), 0);
  Pointer(PointerAction::Up, {0, 4});
  EXPECT_FALSE(source->IsPouring());
}

// A metered cannon: its tank pours only while the pointer is held and never more than its amount,
// however often the player fires.
TEST_F(WaterCannonTest, ATankMetersTheCannonToItsAmount) {
  // The fixture's own cannon would answer the same pointer events, so it is switched off.
  cannon->gameObject()->SetActive(false);
  // Wired as a scene file wires it: the tank is known before the cannon wakes.
  GameObject* go = GameObject::Create("MeteredCannon");
  go->SetActive(false);
  LiquidSource* metered = go->AddComponent<LiquidSource>();
  // Drops must not age away, since the last count expects all 30 to be alive.
  metered->lifetime = 0;
  TransformToMouseDirection* gun = go->AddComponent<TransformToMouseDirection>();
  WaterTank* tank = GameObject::Create("Store")->AddComponent<WaterTank>();
  tank->source = metered;
  tank->amount = 30;
  // At 60 drops a second a full tank of 30 lasts about half a second, so the quarter-second burst
  // below should pour roughly 15 and leave some for the second press.
  tank->rate = 60;
  gun->tank = tank;
  gun->gauge = GameObject::Create("Gauge")->AddComponent<FillGauge>();
  go->SetActive(true);
  int fired = 0;
  gun->onFire.AddListener([&] { ++fired; });
  Wait(0.5);
  EXPECT_EQ(tank->poured(), 0) << "a cannon's tank waits for the player";
  EXPECT_FLOAT_EQ(gun->gauge->fillAmount(), 1);
  Pointer(PointerAction::Down, {0, 4});
  Wait(0.25);
  Pointer(PointerAction::Up, {0, 4});
  const int firstBurst = tank->poured();
  EXPECT_GT(firstBurst, 5);
  EXPECT_LT(firstBurst, 30);
  Wait(0.5);
  EXPECT_EQ(tank->poured(), firstBurst) << "released: the tank is shut";
  // A burst of 15, for example, leaves the gauge at 1 - 15 / 30 = 0.5.
  EXPECT_NEAR(gun->gauge->fillAmount(), 1 - firstBurst / 30.0f, 1e-4f);
  EXPECT_EQ(gun->waterLeft(), 30 - firstBurst);
  EXPECT_FALSE(metered->IsPouring());
  // This press is not released: two seconds are far more than the rest of the tank needs, and the
  // cannon is still firing when it is deactivated below.
  Pointer(PointerAction::Down, {3, 3});
  Wait(2);
  EXPECT_EQ(tank->poured(), 30);
  EXPECT_FLOAT_EQ(gun->gauge->fillAmount(), 0);
  EXPECT_EQ(gun->waterLeft(), 0) << "an empty tank leaves nothing to fire, however much room the source has";
  EXPECT_EQ(metered->liveCount(), 30) << "the source pours nothing past the tank";
  EXPECT_EQ(fired, 2) << "one shot per press, not per frame";
  // The tank sits on the separate "Store" object, which stays active, so the cannon itself has to
  // shut it.
  go->SetActive(false);
  EXPECT_FALSE(tank->enabled()) << "a cannon taken away while firing shuts its tank";
}

}  // namespace
}  // namespace lumen::testing
