/*
 * Checks the widgets on a headless 400 × 200 screen, from layout and drawing to button events,
 * text and masks. Tests build widgets in code or load a scene file, force a layout or step frames
 * so that changes take effect, and then compare rectangles, pixels or counters. World rectangles
 * are in screen pixels with y upwards, while the rows of a surface read back from the renderer run
 * downwards, so pixel lookups flip y.
 */
#include <gtest/gtest.h>

#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/render/painter.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/letter_by_letter_label.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/soft_mask_cutout.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui_fixture.h"

namespace lumen {

// Counts presses that reach it through a binding stored in the scene, which the tests compare with
// listeners added in code.
class ClickCounter : public Behaviour {
 public:
  int clicks = 0;
  void Count() { ++clicks; }
};
// Registers the field and the method under string names, so that they can be reached without the
// C++ type. Renaming a string breaks data that refers to it.
LUMEN_COMPONENT(ClickCounter) {
  t.Base<Behaviour>();
  t.Field("clicks", &ClickCounter::clicks);
  t.Method("Count", &ClickCounter::Count);
}

namespace {

using testing::UiTest;

// Compares with a tolerance because layout works in floats. A failure is reported at these lines,
// so callers in a loop add a trace to tell which case it was.
void ExpectRect(Rect r, Rect e) {
  EXPECT_NEAR(r.x, e.x, 1e-3f);
  EXPECT_NEAR(r.y, e.y, 1e-3f);
  EXPECT_NEAR(r.width, e.width, 1e-3f);
  EXPECT_NEAR(r.height, e.height, 1e-3f);
}

// The size is the span between the anchors plus sizeDelta, and the pivot is the point of the
// rectangle that is placed. Stretched over 400 × 200 with -20 on both axes gives 380 × 180 with a
// margin of 10 around it. With anchors and pivot in the top-right corner and an offset of -5, a 50
// × 50 box starts at 400 - 5 - 50 = 345 and 200 - 5 - 50 = 145.
TEST_F(UiTest, AnchorsAndPivotGiveTheseWorldRectangles) {
  // The screen is 400 × 200; a root canvas without reference resolution uses screen pixels.
  Canvas* canvas = MakeCanvas("UICanvas");
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect world;
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 75, 100, 50}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 380, 180}},
      {"top-right, pivot in the corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {345, 145, 50, 50}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 30}, {20, 10, 360, 30}},
      {"centred, pivot at the top", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {80, 40}, {160, 60, 80, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* rt = Widget(c.what, canvas->transform());
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->SetAnchoredPosition(c.position);
    Canvas::ForceUpdateCanvases();
    ExpectRect(rt->worldRect(), c.world);
    // Layout must leave the position as it was set and derive the rectangle from it.
    EXPECT_EQ(rt->anchoredPosition(), c.position);
  }
}

// The scale is screen size over reference size: 400/200 = 2, so a corner of 20 × 10 covers 40 × 20
// pixels. After the resize it is 4 and the corner covers 80 × 40. The canvas's own rectangle stays
// in unscaled units around its centre.
TEST_F(UiTest, ReferenceResolutionScalesTheCanvasAndLayoutFollowsAResize) {
  Canvas* canvas = MakeCanvas("UICanvas");
  canvas->referenceResolution = {200, 100};
  RectTransform* corner = Widget("Corner", canvas->transform(), {20, 10});
  corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
  ExpectRect(canvas->rectTransform()->rect(), {-100, -50, 200, 100});  // canvas units
  ExpectRect(corner->worldRect(), {360, 180, 40, 20});                 // screen pixels
  render->ResizeHeadless(800, 400);
  Canvas::ForceUpdateCanvases();
  ExpectRect(corner->worldRect(), {720, 360, 80, 40});
}

// Layout places a widget from its anchored position, so a move through the transform has to be
// carried over to it. Otherwise the second forced layout would put the content back at 0.
TEST_F(UiTest, MovingAWidgetThroughItsTransformSurvivesLayout) {
  Canvas* canvas = MakeCanvas("UICanvas");
  RectTransform* content = Widget("ViewContent", canvas->transform());
  content->anchorMin = {0, 0};
  content->anchorMax = {1, 1};
  content->sizeDelta = {0, 0};
  Canvas::ForceUpdateCanvases();
  content->SetLocalPosition({400, 0, 0});  // a slide moves the content off-screen by its width
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(content->localPosition().x, 400);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 400);
  EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().width, 400);
}

TEST_F(UiTest, FillAmountIsClampedFromCodeAndFromSceneFiles) {
  engine.scenes().RegisterScene("Buttons", std::filesystem::path(LUMEN_FIXTURES_DIR) / "presentation/buttons.json");
  ASSERT_TRUE(engine.scenes().LoadMainScene("Buttons"));
  auto* bar = Scenes().mainScene()->FindByPath("/UICanvas/Bar")->GetComponent<Image>();
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1);  // the file says 3
  // Clamps to 0..1 at both ends and leaves a value inside the range alone.
  for (auto [in, out] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}}) {
    bar->SetFillAmount(in);
    EXPECT_FLOAT_EQ(bar->fillAmount(), out);
  }
}

// At half fill one point must be lit and its counterpart on the other side must be black.
// Horizontal with origin 0 fills x 100..200, so 150 is red and 250 is not; origin 1 swaps them.
// Vertical with origin 0 fills from the bottom.
TEST_F(UiTest, FilledImagesShowTheirShareInEachDirection) {
  Canvas* canvas = MakeCanvas("UICanvas");
  auto* img = Widget("Fill", canvas->transform(), {200, 100})->gameObject()->AddComponent<Image>();
  img->type = ImageType::Filled;
  img->color = {1, 0, 0, 1};
  img->SetFillAmount(0.5f);
  Canvas::ForceUpdateCanvases();
  // Draws afresh at each call because the loop changes the image between calls. The pitch is in
  // bytes, so a quarter of it is the row length in 32-bit pixels, and the mask drops the top byte.
  // The surface belongs to the caller and is freed after the read.
  auto pixel = [&](int x, int y) {
    render->Draw();
    SDL_Surface* s = render->ReadPixels();
    uint32_t p = static_cast<uint32_t*>(s->pixels)[(s->h - 1 - y) * (s->pitch / 4) + x] & 0xffffff;
    SDL_FreeSurface(s);
    return p;
  };
  // The image covers x 100..300, y 50..150.
  struct Case {
    FillMethod method;
    int origin;
    Vector2 filled, empty;
  } cases[] = {
      {FillMethod::Horizontal, 0, {150, 100}, {250, 100}},
      {FillMethod::Horizontal, 1, {250, 100}, {150, 100}},
      {FillMethod::Vertical, 0, {200, 70}, {200, 130}},
      {FillMethod::Radial360, 2, {250, 100}, {150, 100}},  // from the top, clockwise: right half first
  };
  for (const auto& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    EXPECT_EQ(pixel(static_cast<int>(c.filled.x), static_cast<int>(c.filled.y)), 0xff0000u) << static_cast<int>(c.method);
    EXPECT_EQ(pixel(static_cast<int>(c.empty.x), static_cast<int>(c.empty.y)), 0x000000u) << static_cast<int>(c.method);
  }
  // Nothing to fill gives no polygon at all, rather than one without area.
  img->SetFillAmount(0);
  EXPECT_TRUE(img->FillPolygon().empty());
}

// Three presses are counted by the scene's binding, one by the first listener before its removal,
// and two by the second before the listeners are cleared.
TEST_F(UiTest, RemoveAllListenersKeepsTheSceneBindings) {
  engine.scenes().RegisterScene("Buttons", std::filesystem::path(LUMEN_FIXTURES_DIR) / "presentation/buttons.json");
  ASSERT_TRUE(engine.scenes().LoadMainScene("Buttons"));
  auto* counter = Scenes().mainScene()->FindByPath("/Counter")->GetComponent<ClickCounter>();
  auto* button = Scenes().mainScene()->FindByPath("/UICanvas/playButton")->GetComponent<Button>();
  int a = 0, b = 0;
  ListenerId ida = button->onClick.AddListener([&] { ++a; });
  button->onClick.AddListener([&] { ++b; });
  button->Press();
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  button->onClick.RemoveListener(ida);
  button->Press();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  button->onClick.RemoveAllListeners();
  button->Press();
  EXPECT_EQ(b, 2);
  EXPECT_EQ(counter->clicks, 3);  // the scene's binding stays
  EXPECT_EQ(button->onClick.GetPersistentEventCount(), 1);
  // A listener that removes another during the click does not disturb this click.
  ListenerId second = 0;
  int c = 0;
  // Added first, so it runs first and removes the next listener before its turn. That listener is
  // then skipped in this same press. The id is captured by reference because it is assigned on the
  // next line.
  button->onClick.AddListener([&] { button->onClick.RemoveListener(second); });
  second = button->onClick.AddListener([&] { ++c; });
  button->Press();
  EXPECT_EQ(c, 0);
}

TEST_F(UiTest, NonInteractableOrDisabledButtonsIgnorePressesAndDisabledKeepsItsLook) {
  engine.scenes().RegisterScene("Buttons", std::filesystem::path(LUMEN_FIXTURES_DIR) / "presentation/buttons.json");
  ASSERT_TRUE(engine.scenes().LoadMainScene("Buttons"));
  auto* counter = Scenes().mainScene()->FindByPath("/Counter")->GetComponent<ClickCounter>();
  GameObject* go = Scenes().mainScene()->FindByPath("/UICanvas/playButton");
  auto* button = go->GetComponent<Button>();
  auto* image = go->GetComponent<Image>();
  button->SetInteractable(false);
  button->Press();
  EXPECT_EQ(counter->clicks, 0);
  // The tint changes with the setter itself; no frame has been stepped in between.
  EXPECT_EQ(image->tint, button->disabledColor);
  button->SetInteractable(true);
  engine.StepFrames(1);
  EXPECT_EQ(image->tint, button->normalColor);
  button->SetEnabled(false);
  // Writes the field directly, past the setter. With the component disabled, the stepped frame
  // must not turn this into the disabled tint.
  button->interactable = false;
  engine.StepFrames(1);
  button->Press();
  EXPECT_EQ(counter->clicks, 0);
  EXPECT_EQ(image->tint, button->normalColor);
  // A non-interactable canvas group above makes it non-interactable too.
  button->SetEnabled(true);
  button->interactable = true;
  // The button's own flag is true again here, so the group on its parent is what blocks the press.
  go->parent()->AddComponent<CanvasGroup>()->interactable = false;
  button->Press();
  EXPECT_EQ(counter->clicks, 0);
}

// The text splits wherever the style changes: "a" plain, "b" red, "c" red and bold. The unknown
// tag stays as ordinary text in the last run, where the colour has ended, and its characters count
// as visible: 1 + 1 + 1 + 4 = 7.
TEST(RichTextTest, ParsesColourAndBoldAndKeepsUnknownTags) {
  auto runs = ParseRichText("a<color=#ff0000>b<b>c</b></color><i>d", true);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "a");
  // No colour in a run differs from a given one, so test for it before dereferencing.
  EXPECT_FALSE(runs[0].color);
  EXPECT_EQ(runs[1].text, "b");
  EXPECT_EQ(*runs[1].color, (Color{1, 0, 0, 1}));
  EXPECT_TRUE(runs[2].bold);
  EXPECT_EQ(*runs[2].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(runs[3].text, "<i>d");
  EXPECT_EQ(VisibleLength(runs), 7);
  // With parsing switched off, known tags stay in the text too.
  EXPECT_EQ(ParseRichText("<b>x</b>", false)[0].text, "<b>x</b>");
  EXPECT_EQ(Utf8Length("héllo"), 5);
  // The é takes two bytes in UTF-8, so the first two characters end at byte 3, although the whole
  // word counts as five characters.
  EXPECT_EQ(Utf8Prefix("héllo", 2), 3u);
}

TEST_F(UiTest, AnUnchangedLabelIsNotRenderedAgain) {
  Canvas* canvas = MakeCanvas("UICanvas");
  auto* label = Widget("Label", canvas->transform(), {300, 60})->gameObject()->AddComponent<Text>();
  label->text = "Level 12";
  label->color = {1, 1, 1, 1};
  engine.StepFrames(1);
  // The counter is static and shared by the labels, so the test compares differences and not
  // absolute counts.
  uint64_t after = Text::renderCount();
  engine.StepFrames(3);
  EXPECT_EQ(Text::renderCount(), after);
  label->SetText("Level 13");
  engine.StepFrames(1);
  EXPECT_EQ(Text::renderCount(), after + 1);
  // The label is drawn: some pixel inside its rectangle is lit.
  SDL_Surface* s = render->ReadPixels();
  bool lit = false;
  // The scanned area lies 5 to 10 pixels inside the label and is symmetric about the middle of the
  // screen, so y needs no flip here.
  for (int y = 75; y < 125 && !lit; ++y)
    for (int x = 60; x < 340 && !lit; ++x) lit = (static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xffffff) != 0;
  SDL_FreeSurface(s);
  EXPECT_TRUE(lit);
}

// At 10 letters a second, 0.3 s shows 3. The tags are not written out letter by letter: five
// visible letters finish at 0.5 s, so the end is announced before 0.6 s. The limit then becomes
// -1, which lifts it, and more time brings no second announcement.
TEST_F(UiTest, LetterByLetterLabelWritesOnGameTimeAndAnnouncesTheEnd) {
  Canvas* canvas = MakeCanvas("UICanvas");
  GameObject* go = Widget("Story", canvas->transform(), {300, 60})->gameObject();
  auto* text = go->AddComponent<Text>();
  auto* writer = go->AddComponent<LetterByLetterLabel>();
  writer->lettersPerSecond = 10;
  int done = 0;
  writer->onTextShowed.AddListener([&] { ++done; });
  writer->ShowText("<color=#ff0000>Hello</color>");
  engine.StepSeconds(0.3);
  EXPECT_EQ(text->maxVisibleCharacters, 3);
  EXPECT_EQ(done, 0);
  engine.StepSeconds(0.3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(text->maxVisibleCharacters, -1);
  engine.StepSeconds(0.5);
  EXPECT_EQ(done, 1);
}

// A hit means that the overlay takes the press, and a miss lets it through to what lies below.
// Without padding the hole is the target's own rectangle, x 180..220 and y 80..120, so the centre
// misses and (20, 20) hits.
TEST_F(UiTest, SoftMaskCutoutPassesPressesOnlyInsideItsHole) {
  Canvas* canvas = MakeCanvas("UICanvas");
  RectTransform* target = Widget("Target", canvas->transform(), {40, 40});
  RectTransform* overlayRt = Widget("Overlay", canvas->transform());
  overlayRt->anchorMin = {0, 0};
  overlayRt->anchorMax = {1, 1};
  overlayRt->sizeDelta = {0, 0};
  auto* mask = overlayRt->gameObject()->AddComponent<SoftMaskCutout>();
  mask->padding = 0;
  mask->PointAt(target);
  Canvas::ForceUpdateCanvases();
  EXPECT_FALSE(mask->HitTest({200, 100}));
  EXPECT_TRUE(mask->HitTest({20, 20}));
  render->Draw();
  SDL_Surface* s = render->ReadPixels();
  // Reads through the surface above, which therefore stays allocated until the last lookup is
  // done.
  auto alphaDim = [&](int x, int y) { return static_cast<uint32_t*>(s->pixels)[(s->h - 1 - y) * (s->pitch / 4) + x] & 0xffffff; };
  EXPECT_EQ(alphaDim(200, 100), 0u);  // the hole shows the black below, untouched
  SDL_FreeSurface(s);
}

// The inactive row takes neither height nor spacing, so two rows and one gap count. The list hangs
// from the top of the screen at y 200, and positions are worked out downwards from there.
TEST_F(UiTest, VerticalLayoutStacksActiveRowsFromTheTop) {
  Canvas* canvas = MakeCanvas("UICanvas");
  RectTransform* list = Widget("List", canvas->transform(), {200, 0});
  list->anchorMin = list->anchorMax = list->pivot = {0.5f, 1};
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  group->paddingTop = 5;
  group->fitHeight = true;
  RectTransform* rows[3];
  for (int i = 0; i < 3; ++i) rows[i] = Widget("Row", list, {0, 40});
  rows[1]->gameObject()->SetActive(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(list->rect().height, 5 + 40 + 10 + 40);
  EXPECT_FLOAT_EQ(rows[0]->worldRect().yMax(), 200 - 5);
  EXPECT_FLOAT_EQ(rows[2]->worldRect().yMax(), 200 - 5 - 40 - 10);
  // The rows were made with no width; the group stretches them to the list.
  EXPECT_FLOAT_EQ(rows[2]->worldRect().width, 200);
}

}  // namespace
}  // namespace lumen
