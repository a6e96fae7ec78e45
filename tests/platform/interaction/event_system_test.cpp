/*
 * Feeds queued pointer actions through the input and event systems and checks who receives them:
 * buttons on stacked canvases, the current selection, or objects in the world behind the
 * interface. The helpers queue one action and step one frame, so each press, move and release is
 * handled in a frame of its own. Clicks are counted by listeners, and world notices are recorded
 * in order by a probe. The last test reads the pointer state directly to check how several fingers
 * are counted.
 */
#include <gtest/gtest.h>

#include "platform/interaction/event_system.h"
#include "platform/input/input_system.h"
#include "platform/input/pointer_event_trigger.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "../ui/ui_fixture.h"

namespace lumen {
namespace {

// Records the notices an object gets, through the scene-bindable trigger.
struct PointerProbe {
  // The listeners capture this probe's address, so it must stay where it is and outlive any notice
  // the object can still receive.
  explicit PointerProbe(GameObject* go) {
    auto* t = go->AddComponent<PointerEventTrigger>();
    // All eight events have the same type without arguments, so one table can pair each with the
    // name to record.
    std::pair<WidgetEvent<>*, const char*> events[] = {
        {&t->onPointerEnter, "enter"}, {&t->onPointerExit, "exit"},   {&t->onPointerDown, "down"},
        {&t->onPointerUp, "up"},       {&t->onPointerClick, "click"}, {&t->onBeginDrag, "begin-drag"},
        {&t->onDrag, "drag"},          {&t->onEndDrag, "end-drag"}};
    for (auto [e, name] : events) e->AddListener([this, name = std::string(name)] { seen.push_back(name); });
  }
  std::vector<std::string> seen;
};

class EventSystemTest : public testing::UiTest {
 protected:
  EventSystemTest() {
    engine.AddSystem(std::make_unique<InputSystem>());
    // The engine owns the system; the fixture keeps a plain pointer to it for reading the
    // selection.
    events = static_cast<EventSystem*>(engine.AddSystem(std::make_unique<EventSystem>()));
  }
  void Press(int id, Vector2 p) {
    PointerInput::QueuePointer({id, PointerAction::Down, p});
    engine.StepFrames(1);
  }
  void Move(int id, Vector2 p) {
    PointerInput::QueuePointer({id, PointerAction::Move, p});
    engine.StepFrames(1);
  }
  void Release(int id, Vector2 p) {
    PointerInput::QueuePointer({id, PointerAction::Up, p});
    engine.StepFrames(1);
  }
  // Press and release happen at the same point in two successive frames, so no drag can come
  // between them.
  void Tap(Vector2 p) {
    Press(1, p);
    Release(1, p);
  }
  /// A full-screen button on its own canvas and a small one on a canvas above it.
  struct Buttons {
    Button *back, *front;
    Canvas* frontCanvas;
    int backClicks = 0, frontClicks = 0;
  };
  // Fills a struct owned by the caller instead of returning one, because the click listeners keep
  // a reference to it. It must live until the last tap of the test.
  void MakeButtons(Buttons& b) {
    Canvas* back = MakeCanvas("Back", 0);
    b.frontCanvas = MakeCanvas("Front", 1);
    RectTransform* full = Widget("BackButton", back->transform());
    // Anchors at opposite corners and a zero size delta stretch the button over its whole canvas,
    // so it lies under every tap these tests make.
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    full->sizeDelta = {0, 0};
    full->gameObject()->AddComponent<Image>();
    b.back = full->gameObject()->AddComponent<Button>();
    // Small enough that a tap at (200, 100) lands on it while one at (20, 20) passes by and
    // reaches the back button.
    RectTransform* small = Widget("FrontButton", b.frontCanvas->transform(), {80, 40});
    small->gameObject()->AddComponent<Image>();
    b.front = small->gameObject()->AddComponent<Button>();
    b.back->onClick.AddListener([&b] { ++b.backClicks; });
    b.front->onClick.AddListener([&b] { ++b.frontClicks; });
  }
  EventSystem* events;
};

TEST_F(EventSystemTest, TheTopmostCanvasWinsAndCanvasGroupsDecideWhatBlocks) {
  Buttons b;
  MakeButtons(b);
  Tap({200, 100});
  EXPECT_EQ(b.frontClicks, 1);
  EXPECT_EQ(b.backClicks, 0);
  Tap({20, 20});
  EXPECT_EQ(b.backClicks, 1);

  // A group that does not block raycasts lets the press through to the canvas below.
  auto* group = b.frontCanvas->gameObject()->AddComponent<CanvasGroup>();
  // With blocking off, the same tap skips the front button and is counted by the back one, which
  // goes from 1 to 2.
  group->blocksRaycasts = false;
  Tap({200, 100});
  EXPECT_EQ(b.frontClicks, 1);
  EXPECT_EQ(b.backClicks, 2);

  // An invisible but blocking group still catches it; a non-interactable one catches it and
  // clicks nothing.
  group->blocksRaycasts = true;
  group->alpha = 0;
  Tap({200, 100});
  EXPECT_EQ(b.frontClicks, 2);
  // Neither count moves after this: the group still stops the tap from reaching the back button
  // but no longer lets its own button click.
  group->interactable = false;
  Tap({200, 100});
  EXPECT_EQ(b.frontClicks, 2);
  EXPECT_EQ(b.backClicks, 2);

  // A disabled canvas is out of the hit test altogether.
  b.frontCanvas->SetEnabled(false);
  Tap({200, 100});
  EXPECT_EQ(b.backClicks, 3);
}

TEST_F(EventSystemTest, ANonInteractableButtonStillCoversWhatIsBelow) {
  Buttons b;
  MakeButtons(b);
  // Here the button's own flag is switched off rather than a group's, and the effect is the same:
  // the tap is used up and nobody is clicked.
  b.front->SetInteractable(false);
  Tap({200, 100});
  EXPECT_EQ(b.frontClicks, 0);
  EXPECT_EQ(b.backClicks, 0);
}

TEST_F(EventSystemTest, TheSelectedElementIsTheLastWidgetPressed) {
  Buttons b;
  MakeButtons(b);
  Press(1, {200, 100});
  // Selection is set by the press itself, before any release or click, and the release leaves it
  // alone.
  EXPECT_EQ(events->currentSelectedGameObject(), b.front->gameObject());
  Release(1, {200, 100});
  EXPECT_EQ(events->currentSelectedGameObject(), b.front->gameObject());
  // Both canvases must be off so that the next tap meets no widget at all; such a press clears the
  // selection. The back canvas is found through its button's parent, since the struct keeps only
  // the front one.
  b.back->gameObject()->parent()->GetComponent<Canvas>()->SetEnabled(false);
  b.frontCanvas->SetEnabled(false);
  Tap({200, 100});
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, WorldObjectsGetPointerNoticesWhenNoWidgetIsInTheWay) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->AddComponent<Camera>()->orthographicSize = 2;  // 50 px per unit on a 400 × 200 screen
  GameObject* dirt = GameObject::Create("Dirt");
  auto* sprite = dirt->AddComponent<SpriteRenderer>();
  sprite->shape = SpriteShape::Rectangle;
  // One unit is 50 pixels, so on screen the object spans x from 175 to 225. That puts 215 inside
  // it and 300 outside.
  sprite->size = {1, 1};
  PointerProbe probeOn(dirt);
  auto* probe = &probeOn;
  Press(0, {200, 100});
  Move(0, {205, 100});   // under the drag threshold
  Move(0, {215, 100});   // past it, still on the object: the drag begins
  Move(0, {300, 100});   // off the object, still dragging
  Release(0, {300, 100});
  // The move to 205 adds nothing. The move to 300 gives exit and then drag, because the object
  // that was pressed keeps receiving the drag after the pointer leaves it. There is no click,
  // since the press turned into a drag.
  std::vector<std::string> expected{"enter", "down", "begin-drag", "drag", "exit", "drag", "up", "end-drag"};
  EXPECT_EQ(probe->seen, expected);
  probe->seen.clear();
  Tap({200, 100});
  // A tap ends with exit although the finger never moved: once lifted, it no longer points at
  // anything.
  expected = {"enter", "down", "up", "click", "exit"};
  EXPECT_EQ(probe->seen, expected);

  // A widget over the object takes the press instead.
  probe->seen.clear();
  Canvas* c = MakeCanvas("UICanvas");
  // The image is fully transparent and has no button, yet it takes the press and becomes the
  // selected object.
  Widget("Collider", c->transform(), {100, 100})->gameObject()->AddComponent<Image>()->color = {0, 0, 0, 0};
  Tap({200, 100});
  EXPECT_TRUE(probe->seen.empty());
  EXPECT_EQ(events->currentSelectedGameObject()->name, "Collider");
}

TEST_F(EventSystemTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
  PointerInput::SetMultiTouchEnabled(false);
  PointerInput::QueuePointer({1, PointerAction::Down, {10, 10}});
  // Both fingers go down in the same frame, and with multi-touch off the second one is ignored.
  PointerInput::QueuePointer({2, PointerAction::Down, {50, 50}});
  engine.StepFrames(1);
  EXPECT_EQ(PointerInput::touchCount(), 1);
  EXPECT_TRUE(PointerInput::GetMouseButton(0));
  PointerInput::SetMultiTouchEnabled(true);
  // Finger 2 has to press again, because its first press was never taken up.
  PointerInput::QueuePointer({2, PointerAction::Down, {50, 50}});
  engine.StepFrames(1);
  EXPECT_EQ(PointerInput::touchCount(), 2);
  EXPECT_EQ(PointerInput::GetTouch(1).phase, TouchPhase::Began);
  // Finger 1 had no action queued for this frame, so it is reported as held still rather than as
  // new.
  EXPECT_EQ(PointerInput::GetTouch(0).phase, TouchPhase::Stationary);
  // Mouse button 0 follows the first finger: lifting it reports the button as released even though
  // finger 2 is still down.
  PointerInput::QueuePointer({1, PointerAction::Up, {10, 10}});
  engine.StepFrames(1);
  EXPECT_TRUE(PointerInput::GetMouseButtonUp(0));
  EXPECT_FALSE(PointerInput::GetMouseButton(0));
}

}  // namespace
}  // namespace lumen
