/*
 * Drives a toggle, a slider and a scrollbar with queued pointer events on a 400 by 200 canvas and
 * checks the resulting values, callbacks and drawn parts. The fixture adds input and a canvas,
 * Control places the widget under test, and Pointer sends one event and runs one frame, so a press
 * and its release fall in separate frames. Controls sit centred at (200, 100), and the pointer
 * positions follow from that.
 */
#include <gtest/gtest.h>

#include "platform/interaction/event_system.h"
#include "platform/input/input_system.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace lumen {
namespace {

class ControlsTest : public testing::UiTest {
 protected:
  ControlsTest() {
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<EventSystem>());
    canvas = MakeCanvas("UICanvas");
  }
  void Pointer(PointerAction a, Vector2 p) {
    PointerInput::QueuePointer({0, a, p});
    engine.StepFrames(1);
  }
  template <class T>
  T* Control(const char* name, Vector2 size) {
    RectTransform* rt = Widget(name, canvas->transform(), size);
    rt->gameObject()->AddComponent<Image>();
    return rt->gameObject()->AddComponent<T>();
  }
  Canvas* canvas;
};

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
  auto* toggle = Control<Toggle>("Sound", {100, 50});
  RectTransform* mark = Widget("Checkmark", toggle->transform(), {20, 20});
  auto* check = mark->gameObject()->AddComponent<Image>();
  // The mark lies over the press point, so it is taken out of hit testing to leave the press to
  // the toggle.
  check->raycastTarget = false;
  toggle->graphic = check;
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  Pointer(PointerAction::Down, {200, 100});
  Pointer(PointerAction::Up, {200, 100});
  EXPECT_FALSE(toggle->isOn);
  EXPECT_FALSE(check->enabled());
  // The silent setter must still refresh the check mark, while the list keeps just the one false
  // from the click.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(check->enabled());
  EXPECT_EQ(heard, (std::vector<bool>{false}));
}

TEST_F(ControlsTest, SliderFollowsThePointerWithinItsRange) {
  auto* slider = Control<Slider>("Volume", {200, 20});  // x 100..300
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  RectTransform* fill = Widget("Fill", slider->transform(), {0, 0});
  slider->fillRect = fill;
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  Pointer(PointerAction::Down, {150, 100});
  EXPECT_FLOAT_EQ(slider->value(), 3);  // 2.5 rounds to a whole number
  // The track starts at x 100 and is 200 long, so (280 - 100) / 200 = 0.9, which is 9 on the 0 to
  // 10 range.
  Pointer(PointerAction::Move, {280, 100});
  EXPECT_FLOAT_EQ(slider->value(), 9);
  Pointer(PointerAction::Move, {400, 100});  // beyond the end: clamped
  EXPECT_FLOAT_EQ(slider->value(), 10);
  Pointer(PointerAction::Up, {400, 100});
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
  slider->SetValue(-5);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_EQ(heard.back(), 0);
  slider->SetInteractable(false);
  Pointer(PointerAction::Down, {250, 100});
  EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(ControlsTest, ScrollbarValueStaysInsideZeroToOneAndPlacesItsHandle) {
  auto* bar = Control<Scrollbar>("Scroll", {20, 200});  // y 0..200
  RectTransform* handle = Widget("Handle", bar->transform(), {0, 0});
  bar->handleRect = handle;
  bar->SetSize(0.25f);
  // 0.5 comes last because the handle checks below use it: the free travel is 1 - 0.25 = 0.75, so
  // the handle starts at 0.5 * 0.75 = 0.375 and ends 0.25 higher at 0.625.
  for (auto [in, out] : {std::pair{1.5f, 1.0f}, {-1.0f, 0.0f}, {0.5f, 0.5f}}) {
    bar->SetValue(in);
    EXPECT_FLOAT_EQ(bar->value(), out);
  }
  EXPECT_FLOAT_EQ(handle->anchorMin.y, 0.375f);
  EXPECT_FLOAT_EQ(handle->anchorMax.y, 0.625f);
  Pointer(PointerAction::Down, {200, 200});  // the top of the track
  EXPECT_FLOAT_EQ(bar->value(), 1);
  Pointer(PointerAction::Up, {200, 200});
  bar->SetInteractable(false);
  // A press at the bottom would give 0 if the bar still took input.
  Pointer(PointerAction::Down, {200, 0});
  EXPECT_FLOAT_EQ(bar->value(), 1);
}

}  // namespace
}  // namespace lumen
