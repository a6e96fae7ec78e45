// The shell's pictures and widgets keep clear of each other where a player would see them
// collide: sliced art keeps a middle to stretch, and labels stand clear of their icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "platform/assets/sprite.h"
#include "platform/assets/sprites.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/destructible/destructible_sprite.h"
#include "platform/input/pointer_event_trigger.h"
#include "platform/input/world_pointer_targets.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "puzzles/auto_rising_scroller.h"
#include "puzzles/sand_scroller.h"
#include "screens/view_game_play.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

class LayoutTest : public GameFixture {
 public:
  LayoutTest() : GameFixture(7, 360, 640) {}
  Rect Box(const std::string& selector) {
    GameObject* go = Find(selector);
    EXPECT_NE(go, nullptr) << selector;
    auto* rt = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
    return rt ? rt->worldRect() : Rect{};
  }
  // Where the label's letters stand (not its whole box), from its alignment.
  Rect Letters(const std::string& selector) {
    Rect box = Box(selector);
    Text* t = Get<Text>(selector);
    auto* rt = dynamic_cast<RectTransform*>(Find(selector)->transform());
    const float scale = box.width / rt->rect().width;
    const float w = t->preferredSize().x * scale;
    const bool left = t->alignment == TextAnchor::MiddleLeft || t->alignment == TextAnchor::UpperLeft ||
                      t->alignment == TextAnchor::LowerLeft;
    return Rect{left ? box.x : box.x + (box.width - w) / 2, box.y, w, box.height};
  }
  static float Gap(const Rect& leftOne, const Rect& rightOne) { return rightOne.x - leftOne.xMax(); }
};

// A slice that takes the whole height or width leaves nothing to stretch: the bar or button
// then shows a seam across its middle.
TEST_F(LayoutTest, EverySlicedShellPictureKeepsAMiddleToStretch) {
  ASSERT_TRUE(Boot());
  int sliced = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Sprites::artFolder() / "shell")) {
    const std::string name = "shell/" + entry.path().stem().string();
    Sprite* s = Sprites::Get(name);
    ASSERT_NE(s, nullptr) << name;
    if (s->border[0] + s->border[1] + s->border[2] + s->border[3] == 0) continue;
    ++sliced;
    EXPECT_LT(s->border[0] + s->border[2], s->size.x) << name;
    EXPECT_LT(s->border[1] + s->border[3], s->size.y) << name;
  }
  EXPECT_GT(sliced, 0) << "the buttons and panels are sliced";
}

TEST_F(LayoutTest, SettingsLabelsStandClearOfTheirIcons) {
  Prefs::SetString("PrivacyPolicy", "True");
  ASSERT_TRUE(Boot());
  Wait(1.2);
  ASSERT_TRUE(Tap("/ViewMainMenu/UICanvas/ViewContent/SettingsButton")) << lastTapError;
  for (const char* row : {"sound", "music", "vibration"}) {
    const std::string base = std::string("/ViewSetting/UICanvas/ViewContent/Panel/") + row + "Row/" + row;
    const Rect icon = Box(base + "IconBack");
    const Rect label = Letters(base + "Title");
    const Rect toggle = Box(base);
    EXPECT_GE(Gap(icon, label), icon.width * 0.1f) << row;
    EXPECT_GE(Gap(label, toggle), 0) << row;
  }
}

TEST_F(LayoutTest, TheOpenBoxIconLeavesTheButtonsWordsFree) {
  Prefs::SetString("PrivacyPolicy", "True");
  Prefs::SetString(GameManager::openBoxPreference, "true");
  ASSERT_TRUE(Boot());
  Wait(1.2);
  const Rect icon = Box("/ViewMainMenu/UICanvas/ViewContent/openBoxButton/BoxIcon");
  const Rect words = Letters("/ViewMainMenu/UICanvas/ViewContent/openBoxButton/Label");
  EXPECT_GT(Gap(icon, words), 0);
}

// Where a player digs or taps in a level, on screen: the glass where play starts, and at every
// height the camera can scroll to, the sand and everything that takes a press.
class PlayAreaTest : public GameFixture {
 public:
  PlayAreaTest() : GameFixture(7, 360, 640, /*shippedLevels=*/true) {}
  static Rect OnScreen(const Rect& world) {
    Camera* cam = Camera::main();
    const Vector3 a = cam->WorldToScreenPoint({world.x, world.y, 0});
    const Vector3 b = cam->WorldToScreenPoint({world.xMax(), world.yMax(), 0});
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
  }
  static void Collect(GameObject* go, bool withGlass, std::vector<std::pair<std::string, Rect>>& out) {
    if (!go->activeInHierarchy()) return;
    const bool pressed = go->GetComponent<DestructibleSprite>() || go->GetComponent<PointerEventTrigger>();
    const bool glass = withGlass && go->name == "Frame" && go->GetComponent<SpriteRenderer>();
    if (pressed || glass)
      if (auto r = glass ? std::optional<Rect>(go->GetComponent<SpriteRenderer>()->bounds()) : WorldPointerTargets::Bounds(go))
        out.emplace_back(go->Path(), OnScreen(*r));
    for (int i = 0; i < go->transform()->childCount(); ++i) Collect(go->transform()->GetChild(i)->gameObject(), withGlass, out);
  }
};

// A swipe that starts on the skip button skips the level: the button keeps to the heads-up band,
// clear of every level's play area and of the band's other widgets.
TEST_F(PlayAreaTest, TheSkipButtonStaysClearOfEveryLevelsPlayArea) {
  Prefs::SetString("PrivacyPolicy", "True");
  ASSERT_TRUE(Boot());
  ViewGamePlay* hud = ViewGamePlay::instance;
  const std::string band = "/ViewGamePlay/UICanvas/ViewContent/";
  for (int n = 1; n <= GameManager::instance->maxLevel; ++n) {
    const std::string scene = "Level_" + std::to_string(n);
    GameManager::instance->PlayLevel(n);
    ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == scene; }, 10)) << scene;
    Frames(2);
    RectTransform* skip = hud->skipVideo.get();
    skip->SetAnchoredPosition({0, 0});  // where it slides in to
    Canvas::ForceUpdateCanvases();
    const Rect button = skip->worldRect();
    EXPECT_GE(button.x, 0) << "on screen";
    EXPECT_LE(button.xMax(), Screen::width());
    for (const char* other : {"TopBar/home", "TopBar/LevelPill", "TopBar/restart", "Cutters", "CoinPill", "CoinPill/CoinIcon"}) {
      auto* rt = dynamic_cast<RectTransform*>(Find(band + other)->transform());
      EXPECT_FALSE(Overlap(button, rt->worldRect())) << other;
    }
    SandScroller* scroller = SandScroller::instance;
    Transform* cam = Camera::main()->transform();
    const Vector3 rest = cam->position();
    std::vector<float> heights{rest.y};
    if (scroller && scroller->MinPosition && scroller->MaxPosition)
      heights = {scroller->MinPosition->position().y, scroller->MaxPosition->position().y};
    // The glass counts where play starts: a rising scroller shows its bottom only on the way up.
    if (dynamic_cast<AutoRisingScroller*>(scroller) && heights.size() == 2) std::swap(heights[0], heights[1]);
    for (size_t h = 0; h < heights.size(); ++h) {
      cam->SetPosition({rest.x, heights[h], rest.z});
      std::vector<std::pair<std::string, Rect>> area;
      for (GameObject* root : Scenes().GetActiveScene()->GetRootGameObjects()) Collect(root, h == 0, area);
      EXPECT_FALSE(area.empty()) << scene;
      for (const auto& [path, r] : area) EXPECT_FALSE(Overlap(button, r)) << scene << ": " << path << " at camera height " << heights[h];
    }
    cam->SetPosition(rest);
  }
}

}  // namespace
}  // namespace lumen::testing
