// Pins, sliding pins, wheels and the wall button.
#include <gtest/gtest.h>

#include "platform/core/engine_fixture.h"
#include "platform/core/reflection.h"
#include "puzzle_builders.h"
#include "puzzles/key.h"
#include "puzzles/key_based_wheel.h"
#include "puzzles/movable_key.h"
#include "puzzles/sand_scroller.h"
#include "puzzles/wall_button.h"

namespace lumen::testing {
namespace {

// Pins, sliding pins, a pin-driven wheel and a wall button are built in code and driven through
// simulated time. PinTest supplies a scroller whose map view the tests switch by hand, plus a pin
// with two neighbours. SlidingPinTest adds a slider on top of that, while WallButtonTest stands
// alone. Objects stay inactive while their components are wired, and listeners count the events
// raised.
class PinTest : public EngineTest {
 public:
  void SetUp() override {
    GameObject* s = Marker("Scroller", {0, 0});
    s->SetActive(false);
    scroller = s->AddComponent<SandScroller>();
    s->SetActive(true);
    // Stopping the coroutines halts the opening map view, so isMapViewed changes only when a test
    // sets it.
    scroller->StopAllCoroutines();
    scroller->isMapViewed = false;
    GameObject* pin = Marker("Pin", {0, 0});
    body = Marker("Key", {0, 0}, pin->transform());
    body->SetActive(false);
    key = body->AddComponent<Key>();
    key->target = Marker("Out", {3, 0}, pin->transform())->transform();
    key->speed = 1;
    body->SetActive(true);
    // Ring and glow are siblings of the key under the same pin, which is what makes them the
    // neighbours that fade when it moves out.
    ring = Shape("Ring", {0, 0}, {1, 1}, pin->transform());
    glow = Shape("Glow", {0, 0}, {1, 1}, pin->transform());
    key->KeyRemoved.AddListener([this] { ++removed; });
  }
  float KeyX() const { return body->transform()->position().x; }
  SandScroller* scroller = nullptr;
  GameObject* body = nullptr;
  Key* key = nullptr;
  SpriteRenderer *ring = nullptr, *glow = nullptr;
  int removed = 0;
};

TEST_F(PinTest, APinIsInertUntilTheMapViewEndsThenMovesOutAndFadesItsNeighbours) {
  key->KeyPressed();
  // The move takes about a second, so a pin that had started would be at x = 3 by now.
  engine.StepSeconds(1.2);
  EXPECT_EQ(KeyX(), 0) << "the map view is still running";
  EXPECT_EQ(removed, 0);
  scroller->isMapViewed = true;
  key->KeyPressed();
  engine.StepFrames(2);
  EXPECT_EQ(removed, 1) << "raised when the move starts";
  engine.StepSeconds(1.1);
  EXPECT_NEAR(KeyX(), 3, 1e-4);
  EXPECT_NEAR(ring->color.a, 0, 1e-4);
  EXPECT_NEAR(glow->color.a, 0, 1e-4);
}

TEST_F(PinTest, WithoutAScrollerAPinDoesNothing) {
  Destroy(scroller->gameObject());
  engine.StepFrames(1);
  key->KeyPressed();
  engine.StepSeconds(1.2);
  EXPECT_EQ(KeyX(), 0);
}

TEST_F(PinTest, ALockedPinShakesInPlaceAndRaisesNothingUntilUnlocked) {
  scroller->isMapViewed = true;
  key->SetLockedStatus(true);
  key->KeyPressed();
  // The shake is sampled midway, where the offset must be nonzero but below 0.05. By 0.4 s in
  // total it has to be over.
  engine.StepSeconds(0.1);
  EXPECT_NE(body->transform()->localPosition().xy(), (Vector2{0, 0})) << "it shakes";
  EXPECT_LT(body->transform()->localPosition().xy().magnitude(), 0.05f);
  engine.StepSeconds(0.3);
  EXPECT_NEAR(body->transform()->localPosition().x, 0, 1e-4) << "and settles back";
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(ring->color.a, 1);
  key->SetLockedStatus(false);
  key->KeyPressed();
  engine.StepSeconds(1.1);
  EXPECT_EQ(removed, 1);
  EXPECT_NEAR(KeyX(), 3, 1e-4);
}

TEST_F(PinTest, TheTapIsBoundThroughTheSceneFile) {
  // Scene files name the methods to call as text, so KeyPressed and Move must stay registered
  // under exactly these names.
  const TypeInfo* t = TypeRegistry::Find("Key");
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t->FindMethod("KeyPressed"), nullptr);
  EXPECT_NE(TypeRegistry::Find("MovableKey")->FindMethod("Move"), nullptr);
}

// --- Sliding pin ---

class SlidingPinTest : public PinTest {
 public:
  void SetUp() override {
    PinTest::SetUp();
    GameObject* go = Marker("Slider", {0, 0});
    go->SetActive(false);
    slider = go->AddComponent<MovableKey>();
    part = Marker("Part", {0, 0}, go->transform())->transform();
    slider->key = part;
    // The part starts at the first place, so once awake the slider aims for the second one, at x =
    // 2.
    slider->place1 = Marker("P1", {0, 0}, go->transform())->transform();
    slider->place2 = Marker("P2", {2, 0}, go->transform())->transform();
    go->SetActive(true);
    slider->KeyRemoved.AddListener([this] { ++slides; });
  }
  MovableKey* slider = nullptr;
  Transform* part = nullptr;
  int slides = 0;
};

TEST_F(SlidingPinTest, TapsWhileSlidingAreIgnoredAndEachSlideRaisesOnce) {
  EXPECT_EQ(slider->target, slider->place2);
  slider->Move();
  engine.StepSeconds(0.5);
  // These taps land halfway through the slide. If either restarted it, the part would not be at 2
  // after 1.1 s, and if either counted as a slide, slides would exceed 1.
  slider->Move();
  slider->Move();
  EXPECT_TRUE(slider->isMoving());
  engine.StepSeconds(0.6);
  EXPECT_NEAR(part->position().x, 2, 1e-4);
  EXPECT_EQ(slides, 1);
  EXPECT_FALSE(slider->isMoving());
  slider->Move();
  engine.StepSeconds(1.1);
  EXPECT_NEAR(part->position().x, 0, 1e-4) << "the next slide goes back";
  EXPECT_EQ(slides, 2);
}

// --- Wheels ---

TEST_F(PinTest, AKeyBasedWheelTurnsOnlyOnceItsPinStartsMovingOut) {
  GameObject* wheel = Marker("Wheel", {0, 0});
  GameObject* w = Marker("WheelHolder", {0, 0});
  w->SetActive(false);
  auto* kbw = w->AddComponent<KeyBasedWheel>();
  kbw->wheelToRotate = wheel;
  kbw->speed = 3;
  kbw->isRotationEnabled = true;  // as a scene may set it
  kbw->key = key;
  w->SetActive(true);
  // Waking clears the flag that was set above, so the wheel stays still until its pin raises
  // KeyRemoved.
  EXPECT_FALSE(kbw->isRotationEnabled);
  engine.StepSeconds(0.5);
  EXPECT_EQ(wheel->transform()->localEulerAngles().z, 0);
  scroller->isMapViewed = true;
  key->KeyPressed();
  engine.StepSeconds(0.2);
  EXPECT_TRUE(kbw->isRotationEnabled);
  const float a = wheel->transform()->localEulerAngles().z;
  EXPECT_GT(a, 0);
  engine.StepSeconds(2);
  // Two seconds hold 100 physics steps of 0.02 s, giving 300 degrees, and the tolerance allows one
  // step more or less. The wheel has turned about 30 degrees at most before this, so the reading
  // stays below 360 and does not wrap.
  EXPECT_NEAR(wheel->transform()->localEulerAngles().z - a, 3 * 100, 3.01f) << "3 degrees per physics step, on and on";
}

// --- Wall button ---

class WallButtonTest : public EngineTest {
 public:
  void SetUp() override {
    // Centred at y = 1 with height 2, the wall has its foot at y = 0.
    wall = Shape("Wall", {0, 1}, {0.2f, 2});
    wall->gameObject()->AddComponent<BoxCollider2D>()->size = {0.2f, 2};
    GameObject* go = Marker("Button", {3, 0});
    go->SetActive(false);
    button = go->AddComponent<WallButton>();
    button->wallSprite = wall;
    button->speed = 1;
    go->AddComponent<BoxCollider2D>()->isTrigger = true;
    go->SetActive(true);
  }
  SpriteRenderer* wall = nullptr;
  WallButton* button = nullptr;
};

TEST_F(WallButtonTest, ASecondEntryRestartsTheShrinkFromTheCurrentHeightWithTheFullDuration) {
  button->OnTriggerEnter2D(nullptr);
  engine.StepSeconds(0.5);
  const float half = button->size().y;
  EXPECT_NEAR(half, 1, 0.05f);
  EXPECT_NEAR(wall->size.x, 0.2f, 1e-5) << "the width is kept";
  // The centre must drop by half of the lost height: at height 1 it is at 0.5, which keeps the
  // foot at 0.
  EXPECT_NEAR(wall->transform()->position().y - half / 2, 0, 1e-3) << "the wall sinks into its foot";
  button->OnTriggerEnter2D(nullptr);
  engine.StepSeconds(0.5);
  // The second entry came at height 1 and started a new one-second shrink, so half a second later
  // the height is 0.5. Had the first shrink simply run on, it would be 0 here.
  EXPECT_NEAR(button->size().y, half / 2, 0.05f) << "linear from the height it had, over the full second";
  engine.StepSeconds(0.55);
  EXPECT_NEAR(button->size().y, 0, 1e-4);
  EXPECT_FALSE(wall->gameObject()->GetComponent<BoxCollider2D>()->enabled()) << "a lowered wall stops nothing";
  EXPECT_EQ(log.Count("wall clicked"), 2u);
}

TEST_F(WallButtonTest, ABodyFallingIntoTheButtonLowersTheWall) {
  GameObject* stone = Tagged("Stone", {3, 2}, 0.2f);
  // Tagged bodies are created with no gravity, so it is turned on here to make the stone fall.
  stone->GetComponent<Rigidbody2D>()->gravityScale = 1;
  engine.StepSeconds(2.5);
  EXPECT_NEAR(button->size().y, 0, 1e-4);
}

}  // namespace
}  // namespace lumen::testing
