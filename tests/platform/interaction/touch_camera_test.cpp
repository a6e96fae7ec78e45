/*
 * Drives a camera with queued touches and scrolls, and checks panning, zooming and tap selection.
 * Each action gets one frame, so a gesture is a series of steps from Down to Up. Zoom is the
 * camera's orthographic size, so a smaller number means a closer view. The camera starts at the
 * origin with zoom 2, and the expected values follow from 50 pixels per unit.
 */
#include <gtest/gtest.h>

#include "platform/interaction/event_system.h"
#include "platform/input/input_system.h"
#include "platform/interaction/touch_camera.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "../ui/ui_fixture.h"

namespace lumen {
namespace {

class TouchCameraTest : public testing::UiTest {
 protected:
  TouchCameraTest() {
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<EventSystem>());
    GameObject* go = GameObject::Create("Main Camera");
    cam = go->AddComponent<Camera>();
    cam->orthographicSize = 2;  // 50 px per unit on the 400 × 200 screen
    touch = go->AddComponent<TouchCamera>();
    // The starting zoom of 2 lies between these limits, which leaves room to run into either end.
    touch->minZoom = 1;
    touch->maxZoom = 4;
  }
  void Pointer(int id, PointerAction a, Vector2 p) {
    PointerInput::QueuePointer({id, a, p});
    engine.StepFrames(1);
  }
  Camera* cam;
  TouchCamera* touch;
};

TEST_F(TouchCameraTest, DragPansAndCanBeSwitchedOff) {
  Pointer(1, PointerAction::Down, {200, 100});
  Pointer(1, PointerAction::Move, {250, 100});
  Pointer(1, PointerAction::Move, {300, 100});
  Pointer(1, PointerAction::Up, {300, 100});
  // The world follows the finger: 100 px right moves the camera 2 units left.
  EXPECT_NEAR(cam->transform()->position().x, -2, 1e-4f);
  // The same 100-pixel drag is made again, so an unchanged position shows that the switch alone
  // stopped it.
  touch->dragEnabled = false;
  Pointer(1, PointerAction::Down, {200, 100});
  Pointer(1, PointerAction::Move, {300, 100});
  Pointer(1, PointerAction::Up, {300, 100});
  EXPECT_NEAR(cam->transform()->position().x, -2, 1e-4f);
}

TEST_F(TouchCameraTest, PinchAndWheelZoomWithinLimits) {
  Pointer(1, PointerAction::Down, {150, 100});
  Pointer(2, PointerAction::Down, {250, 100});
  // The gap grows from 100 to 200 pixels, so the size becomes 2 × 100 / 200 = 1, which is exactly
  // the lower limit. The next move would give 2 × 100 / 300, about 0.67, and is held at 1.
  Pointer(2, PointerAction::Move, {350, 100});  // fingers twice as far apart: zoom in by 2
  EXPECT_NEAR(touch->zoom(), 1, 1e-4f);
  Pointer(2, PointerAction::Move, {450, 100});  // further: held at the limit
  EXPECT_NEAR(touch->zoom(), 1, 1e-4f);
  Pointer(1, PointerAction::Up, {150, 100});
  Pointer(2, PointerAction::Up, {450, 100});
  // Both fingers are up by now, so only the wheel acts. A negative scroll zooms out, here from 1
  // to 1.5.
  PointerInput::QueueScroll(-5);
  engine.StepFrames(1);
  EXPECT_NEAR(touch->zoom(), 1.5f, 1e-4f);
  touch->wheelEnabled = false;
  PointerInput::QueueScroll(-5);
  engine.StepFrames(1);
  EXPECT_NEAR(touch->zoom(), 1.5f, 1e-4f);
  // Zoom set from code is held to the same limits as the gestures: 100 becomes 4.
  touch->SetZoom(100);
  EXPECT_FLOAT_EQ(touch->zoom(), 4);
}

TEST_F(TouchCameraTest, TapsSelectAndDeselectButNotThroughTheInterface) {
  GameObject* bed = GameObject::Create("Bed");
  auto* sprite = bed->AddComponent<SpriteRenderer>();
  sprite->shape = SpriteShape::Rectangle;
  sprite->size = {1, 1};
  auto* selectable = bed->AddComponent<TapSelectable>();
  int on = 0, off = 0;
  selectable->onSelected.AddListener([&] { ++on; });
  selectable->onDeselected.AddListener([&] { ++off; });
  Pointer(1, PointerAction::Down, {200, 100});
  // The finger lifts 2 pixels from where it went down, which still counts as a tap.
  Pointer(1, PointerAction::Up, {202, 100});
  EXPECT_EQ(touch->selection(), bed);
  EXPECT_EQ(on, 1);
  // A drag is no tap.
  Pointer(1, PointerAction::Down, {200, 100});
  Pointer(1, PointerAction::Move, {260, 100});
  Pointer(1, PointerAction::Up, {260, 100});
  // The drag began on the selected bed and ended beside it, and the selection survived.
  EXPECT_EQ(off, 0);
  // The drag panned the camera, so it is put back to have the bed under the screen's centre again
  // for the taps that follow.
  cam->transform()->SetPosition({0, 0, 0});
  // A tap on empty ground deselects.
  Pointer(1, PointerAction::Down, {20, 20});
  Pointer(1, PointerAction::Up, {20, 20});
  EXPECT_EQ(touch->selection(), nullptr);
  EXPECT_EQ(off, 1);
  // A widget over the bed keeps the tap for itself.
  Canvas* c = MakeCanvas("UICanvas");
  Widget("Panel", c->transform(), {100, 100})->gameObject()->AddComponent<Image>();
  Pointer(1, PointerAction::Down, {200, 100});
  Pointer(1, PointerAction::Up, {200, 100});
  // Nothing was selected before this tap, so a selection here would mean that it had gone through
  // the panel to the bed.
  EXPECT_EQ(touch->selection(), nullptr);
  touch->tapEnabled = false;
  // With the panel out of the way, only tapEnabled can keep the next tap from selecting the bed.
  c->SetEnabled(false);
  Pointer(1, PointerAction::Down, {200, 100});
  Pointer(1, PointerAction::Up, {200, 100});
  EXPECT_EQ(touch->selection(), nullptr);
}

}  // namespace
}  // namespace lumen
