// Dirt that fades under swipes.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "puzzles/dirt_cleaning.h"
#include "puzzles/puzzle_fixture.h"

namespace lumen::testing {
namespace {

// Calls the dirt's drag and pointer handlers directly and checks how its offset and the sprite's
// alpha fall. The constructor builds a camera and one dirt sprite. The camera is needed because
// drag events carry screen positions, while the swipe steps are given in world units.
class DirtTest : public PuzzleTest {
 protected:
  DirtTest() {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 0, -10});
    cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 5;
    GameObject* go = GameObject::Create("Dirt");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    dirt = go->AddComponent<DirtCleaning>();
    dirt->sprite = sprite;
  }
  PointerEventData At(Vector2 world) const {
    PointerEventData e;
    e.position = cam->WorldToScreenPoint({world.x, world.y, 0}).xy();
    return e;
  }
  // Begins a drag at x = 0 and moves right by `step` world units `n` times.
  void Swipe(float step, int n) {
    // Each swipe begins again at x = 0, so the first drag event is also one full step from the
    // last known point.
    PointerEventData e = At({0, 0});
    dirt->OnBeginDrag(e);
    for (int i = 1; i <= n; ++i) {
      PointerEventData m = At({step * i, 0});
      dirt->OnDrag(m);
    }
  }
  float Alpha() const { return dirt->sprite->color.a; }
  Camera* cam = nullptr;
  DirtCleaning* dirt = nullptr;
};

TEST_F(DirtTest, OnlyStepsOfATenthOrMoreOverTheDirtFadeIt) {
  struct Case {
    bool over;
    float step;
    float offset;
  };
  // Five steps of 0.05 travel 0.25 in total yet fade nothing, so distance is judged per event and
  // not added up. Five steps of 0.15 take 0.02 each: 1 - 5 * 0.02 = 0.9. This case comes last
  // because the alpha check below reads its result.
  const Case cases[] = {{true, 0.05f, 1}, {false, 0.5f, 1}, {true, 0.15f, 0.9f}};
  for (const Case& c : cases) {
    dirt->offset = 1;
    dirt->isOverObject = c.over;
    Swipe(c.step, 5);
    EXPECT_NEAR(dirt->offset, c.offset, 1e-4f) << c.step;
  }
  EXPECT_NEAR(Alpha(), 0.9f, 1e-4f);
  EXPECT_FLOAT_EQ(dirt->sprite->color.r, 1);
}

TEST_F(DirtTest, PointerEnterAndExitGateTheWipe) {
  dirt->OnPointerEnter();
  Swipe(0.2f, 2);
  dirt->OnPointerExit();
  Swipe(0.2f, 2);
  // Only the two steps made before the exit count: 1 - 2 * 0.02 = 0.96.
  EXPECT_NEAR(dirt->offset, 0.96f, 1e-4f);
  EXPECT_TRUE(log.Contains("is not over object now or fade completed."));
  EXPECT_TRUE(log.Contains("Begin Drag"));
}

TEST_F(DirtTest, TheDirtIsGoneAfterFiftyOneCountedStepsAndThenIgnoresSwipes) {
  dirt->OnPointerEnter();
  Swipe(0.2f, 50);
  EXPECT_FALSE(dirt->isCompleted);
  // Fifty steps of 0.02 should add up to 1, but float rounding leaves a tiny remainder, so it
  // takes one more step to complete the wipe.
  EXPECT_GT(dirt->offset, 0);
  EXPECT_LT(dirt->offset, 0.001f);
  Swipe(0.2f, 1);
  EXPECT_TRUE(dirt->isCompleted);
  EXPECT_EQ(dirt->offset, 0);
  EXPECT_EQ(Alpha(), 0);
  EXPECT_TRUE(log.Contains("Completed"));
  Swipe(0.2f, 3);
  EXPECT_EQ(dirt->offset, 0);
}

}  // namespace
}  // namespace lumen::testing
