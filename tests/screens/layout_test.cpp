// The shell's pictures and widgets keep clear of each other where a player would see them
// collide: sliced art keeps a middle to stretch, and labels stand clear of their icons.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/sprite.h"
#include "platform/assets/sprites.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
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

}  // namespace
}  // namespace lumen::testing
