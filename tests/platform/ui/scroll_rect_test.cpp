// Drag-scrolling of a list longer than its view: the list follows the finger within the room it
// has, a tap on a row still clicks it, and a drag that began on a row does not.
#include <gtest/gtest.h>

#include "platform/interaction/event_system.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui_fixture.h"

namespace lumen {
namespace {

// A screen of 200 by 400 with a 200 by 200 view in its middle, so the view covers y 100 to 300.
// Rows hang under content, and clicks on them add to one shared counter.
class ScrollRectTest : public testing::UiTest {
 protected:
  ScrollRectTest() : UiTest(200, 400) {
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<EventSystem>());
    Canvas* canvas = MakeCanvas("UICanvas");
    RectTransform* view = Widget("View", canvas->transform(), {200, 200});
    view->gameObject()->AddComponent<Image>()->color.a = 0;
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    content = Widget("Content", view, {200, 0});
    // Pinned to the view's top edge, the content grows downwards as rows are added.
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
    content->gameObject()->AddComponent<VerticalLayoutGroup>()->fitHeight = true;
    scroll->content = content;
  }
  void AddRows(int n) {
    for (int i = 0; i < n; ++i) {
      RectTransform* row = Widget("Row", content, {0, 50});
      row->gameObject()->AddComponent<Image>();
      row->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    }
    // Lays the new rows out now, so the content has its full height before a drag or SetScroll
    // relies on it.
    Canvas::ForceUpdateCanvases();
  }
  void Pointer(PointerAction a, Vector2 p) {
    PointerInput::QueuePointer({0, a, p});
    engine.StepFrames(1);
  }
  // The move is split over four frames, so a drag of 60 passes through 15, 30, 45 and 60 before
  // the release.
  void Drag(float dy) {
    const Vector2 mid(100, 200);
    Pointer(PointerAction::Down, mid);
    for (int i = 1; i <= 4; ++i) Pointer(PointerAction::Move, mid + Vector2(0, dy * i / 4));
    Pointer(PointerAction::Up, mid + Vector2(0, dy));
  }
  ScrollRect* scroll;
  RectTransform* content;
  int clicks = 0;
};

TEST_F(ScrollRectTest, TheListMovesWithTheFingerWithinItsRoom) {
  struct Case {
    int rows;
    float drag, expected;
  };
  // Six rows of 50 in a view of 200 leave 100 of room.
  for (const Case& c : {Case{6, 60, 60}, Case{6, 400, 100}, Case{6, -80, 0}, Case{3, 60, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.rows << " rows, drag " << c.drag);
    // The loop walks the child list while destroying, so it relies on the rows staying listed
    // until the frame below.
    for (auto& child : content->gameObject()->children()) Destroy(child.get());
    engine.StepFrames(1);
    scroll->SetScroll(0);
    AddRows(c.rows);
    Drag(c.drag);
    EXPECT_NEAR(scroll->scroll(), c.expected, 1.0);
    EXPECT_EQ(clicks, 0) << "a drag is no tap";
  }
}

TEST_F(ScrollRectTest, ATapOnARowStillClicksIt) {
  AddRows(6);
  // With no scroll the first row covers y 250 to 300, so 275 is its middle.
  Pointer(PointerAction::Down, {100, 275});
  Pointer(PointerAction::Up, {100, 275});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, RemovingRowsPullsTheListBackIntoRange) {
  AddRows(6);
  scroll->SetScroll(100);
  auto& rows = content->gameObject()->children();
  Destroy(rows.back().get());
  Destroy(rows[rows.size() - 2].get());
  // Four rows of 50 just fill the view of 200, so no room is left. The frames let the destroyed
  // rows go, the forced update measures the shorter content, and the last frame lets the scroll
  // position follow.
  engine.StepFrames(2);
  Canvas::ForceUpdateCanvases();
  engine.StepFrames(1);
  EXPECT_NEAR(scroll->scroll(), 0, 1e-3);
}

}  // namespace
}  // namespace lumen
