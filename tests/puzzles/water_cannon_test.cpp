// The water cannon turns towards the pointer, pours faster the farther the pointer is, and only
// while the pointer is held.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/pointer_input.h"
#include "platform/liquid/liquid_source.h"
#include "platform/render/camera.h"
#include "puzzles/transform_to_mouse_direction.h"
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
  void Pointer(PointerAction a, Vector2 world) {
    PointerInput::QueuePointer({0, a, cam->WorldToScreenPoint({world.x, world.y, 0}).xy()});
    Frames(1);
  }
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
  const Case cases[] = {{{0, 4}, 0, 12}, {{1, 0}, -90, 7}, {{-5, 0}, 90, 15}, {{0, -12}, 180, 25}};
  for (const Case& c : cases) {
    Pointer(PointerAction::Move, c.pointer);
    EXPECT_NEAR(std::fabs(Angle()), std::fabs(c.angle), 0.5f) << c.pointer.x << "," << c.pointer.y;
    if (c.angle != 180) { EXPECT_NEAR(Angle(), c.angle, 0.5f); }
    EXPECT_NEAR(source->pouringSpeed, c.speed, 0.05f) << c.pointer.x << "," << c.pointer.y;
  }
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

}  // namespace
}  // namespace lumen::testing
