// Box cutters knocked loose in a level: counted once, flown into the next free slot.
#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "puzzle_builders.h"
#include "puzzles/cutter.h"
#include "puzzles/cutter_image_animate.h"
#include "screens/view_box_game.h"
#include "screens/view_game_over.h"
#include "screens/view_game_play.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

// Boots the game and shows the gameplay screen, then lets stones fall on cutters. Place returns a
// Ref so that a test can see the cutter go, and Copies and LastCopy look at the pictures that a
// hit leaves in the screen's content.
class CutterTest : public GameFixture {
 public:
  void SetUp() override {
    // Stored before Boot so that it is in place when the game starts. If Boot fails, the fatal
    // assertion keeps the test body from running.
    Prefs::SetString("PrivacyPolicy", "True");
    ASSERT_TRUE(Boot());
    ViewGamePlay::instance->Show();
    Frames(1);
  }
  Ref<Cutter> Place(Vector2 at) {
    GameObject* go = Marker("Cutter", at);
    go->AddComponent<BoxCollider2D>()->size = {0.6f, 0.3f};
    return go->AddComponent<Cutter>();
  }
  // The stone starts above the cutter and needs its gravity set to fall onto it.
  static void Hit(Vector2 at) {
    GameObject* b = Tagged("Stone", at, 0.1f);
    b->GetComponent<Rigidbody2D>()->gravityScale = 1;
  }
  // Inactive children are left out, so a picture that has been hidden does not count.
  int Copies() const {
    Transform* content = ViewGamePlay::instance->content.get();
    int n = 0;
    for (int i = 0; i < content->childCount(); ++i)
      if (content->GetChild(i)->gameObject()->activeSelf() && content->GetChild(i)->gameObject()->GetComponent<CutterImageAnimate>()) ++n;
    return n;
  }
  // Each copy is made the last child of the screen's content.
  Transform* LastCopy() const {
    // Searches from the end, so the newest picture is found first. The result is null when there
    // is none, which is why the tests assert the number of copies beforehand.
    Transform* content = ViewGamePlay::instance->content.get();
    for (int i = content->childCount() - 1; i >= 0; --i)
      if (GameObject* go = content->GetChild(i)->gameObject(); go->activeSelf() && go->GetComponent<CutterImageAnimate>())
        return content->GetChild(i);
    return nullptr;
  }
};

TEST_F(CutterTest, TwoBodiesHittingOneCutterInOneStepCountItOnce) {
  Ref<Cutter> c = Place({0, 0});
  // Both stones start at the same height, 0.15 either side of the middle of a 0.6 wide cutter, so
  // they land on it together.
  Hit({-0.15f, 0.3f});
  Hit({0.15f, 0.3f});
  Wait(0.5);
  EXPECT_FALSE(c) << "the cutter is gone";
  EXPECT_EQ(GameManager::instance->cutterCounter, 1);
  EXPECT_EQ(Prefs::GetInt(GameManager::totalCutterDetectedPreference), 1);
  EXPECT_EQ(Copies(), 1);
  Wait(1.5);
  Image* slot = ViewGamePlay::instance->filledCutters[0].get();
  EXPECT_TRUE(slot->enabled()) << "the picture reached the first slot and filled it";
}

TEST_F(CutterTest, AFourthCutterIsCountedButStaysWhereItAppeared) {
  for (int i = 0; i < 3; ++i) {
    // Centres at -2, -0.8 and 0.4 leave 0.6 between neighbouring cutters, so a stone touches just
    // its own.
    Place({-2.0f + i * 1.2f, 0});
    Hit({-2.0f + i * 1.2f, 0.3f});
  }
  Wait(2);
  Place({1.6f, 0});
  Hit({1.6f, 0.3f});
  // Waits for the fourth picture to exist and then reads its position at once, so that the check
  // at the end would catch a later movement.
  ASSERT_TRUE(WaitUntil([&] { return Copies() == 4; }, 1));
  Transform* fourth = LastCopy();
  const Vector3 appeared = fourth->position();
  Wait(2);
  EXPECT_EQ(GameManager::instance->cutterCounter, 4);
  EXPECT_EQ(Prefs::GetString(GameManager::openBoxPreference, ""), "true");
  EXPECT_EQ(Copies(), 4);
  for (auto& slot : ViewGamePlay::instance->filledCutters) {
    EXPECT_TRUE(slot->enabled());
    EXPECT_GT((fourth->position() - slot->transform()->position()).magnitude(), 1) << "no slot is left for it";
  }
  EXPECT_NEAR((fourth->position() - appeared).magnitude(), 0, 1e-4);
}

// The rule itself, not the engine: a second notice reaching the cutter before its object is
// gone must not count it again.
TEST_F(CutterTest, ASecondNoticeBeforeTheCutterIsGoneIsIgnored) {
  // The raw pointer is used for three calls with no frame between them, while the cutter's object
  // is still there.
  Cutter* c = Place({0, 0}).get();
  c->OnCollisionEnter2D(Collision2D{});
  c->OnTriggerEnter2D(nullptr);
  c->OnCollisionEnter2D(Collision2D{});
  Frames(1);
  EXPECT_EQ(GameManager::instance->cutterCounter, 1);
  EXPECT_EQ(Copies(), 1);
}

// Opening the box game spends the collected cutters; the next level starts with empty slots
// and no copies, and its first cutter fills the first slot.
TEST_F(CutterTest, AfterTheBoxGameTheHudStartsEmptyAndTheNextCutterFillsTheFirstSlot) {
  for (int i = 0; i < 4; ++i) {
    Place({-2.0f + i * 1.2f, 0});
    Hit({-2.0f + i * 1.2f, 0.3f});
  }
  Wait(2);
  ASSERT_EQ(Copies(), 4);
  ViewGameOver::instance->OpenBoxClicked();
  ViewBoxGame::instance->Hide();
  ViewGamePlay::instance->Show();
  Frames(1);
  const auto& slots = ViewGamePlay::instance->filledCutters;
  for (auto& slot : slots) EXPECT_FALSE(slot->enabled());
  EXPECT_EQ(Copies(), 0);

  Place({0, 0});
  Hit({0, 0.3f});
  Wait(2);
  // One, not five: the four from the level before were spent when the box was opened.
  EXPECT_EQ(Prefs::GetInt(GameManager::totalCutterDetectedPreference), 1);
  ASSERT_EQ(Copies(), 1);
  EXPECT_TRUE(slots[0]->enabled());
  EXPECT_FALSE(slots[1]->enabled());
  EXPECT_FALSE(slots[2]->enabled());
  EXPECT_NEAR((LastCopy()->position() - slots[0]->transform()->position()).magnitude(), 0, 1e-3);
}

TEST_F(CutterTest, WithoutTheGameplayScreenACutterVanishesUncounted) {
  Ref<Cutter> c = Place({0, 0});
  // A frame must pass before the hit, so that the screen is really gone when the cutter is struck.
  Destroy(ViewGamePlay::instance->gameObject());
  Frames(1);
  Hit({0, 0.3f});
  Wait(0.5);
  EXPECT_FALSE(c);
  EXPECT_EQ(GameManager::instance->cutterCounter, 0);
}

}  // namespace
}  // namespace lumen::testing
