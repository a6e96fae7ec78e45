// The opening map view, automatic scrolls and camera move points.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_test_util.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "puzzles/auto_rising_scroller.h"
#include "puzzles/move_camera.h"
#include "puzzles/puzzle_fixture.h"
#include "puzzles/sand_scroller.h"

namespace lumen::testing {
namespace {

class ScrollerTest : public PuzzleTest {
 protected:
  template <class T = SandScroller>
  T* Make(float top, float offset = 0, bool testing = false, std::optional<Ease> ease = std::nullopt) {
    camera = GameObject::Create("Camera")->transform();
    camera->SetPosition({1, 0, -10});
    low = GameObject::Create("Low")->transform();
    high = GameObject::Create("High")->transform();
    high->SetPosition({3, top, 5});
    GameObject* barGo = GameObject::Create("ScrollBar");
    barGo->ReplaceTransform<RectTransform>();
    bar = barGo->AddComponent<Scrollbar>();
    GameObject* go = GameObject::Create("Scroller");
    go->SetActive(false);
    T* s = go->AddComponent<T>();
    s->scrollBar = bar;
    s->camera = camera;
    s->MinPosition = low;
    s->MaxPosition = high;
    s->scrollOfffset = offset;
    s->isTesting = testing;
    if (ease) s->ease = *ease;
    go->SetActive(true);
    return s;
  }
  float CamY() const { return camera->position().y; }
  struct Moment {
    double at;
    float lo, hi;  // the camera's height band
    bool played;   // play has started: the opening view is over and the bar usable
  };
  // Steps to each moment in turn (seconds since the scroller woke) and checks it there.
  void Expect(const SandScroller* s, std::initializer_list<Moment> moments) {
    double now = 0;
    for (const Moment& m : moments) {
      engine.StepSeconds(m.at - now);
      now = m.at;
      EXPECT_GE(CamY(), m.lo - 1e-3f) << m.at;
      EXPECT_LE(CamY(), m.hi + 1e-3f) << m.at;
      EXPECT_EQ(s->isMapViewed, m.played) << m.at;
      EXPECT_EQ(bar->IsInteractable(), m.played) << m.at;
    }
  }
  Transform *camera = nullptr, *low = nullptr, *high = nullptr;
  Scrollbar* bar = nullptr;
};

TEST_F(ScrollerTest, TheMapViewRisesToTheTopAndComesBackBeforePlay) {
  SandScroller* s = Make(10);
  EXPECT_EQ(SandScroller::instance.get(), s);
  // Waits 0.5 s, rises for 2 s, waits 0.5 s, comes down for 2 s.
  Expect(s, {{0, 0, 0, false},
             {0.4, 0, 0, false},
             {1.5, 0.5f, 9.5f, false},
             {2.7, 10, 10, false},
             {4.0, 0.5f, 9.5f, false},
             {5.2, 0, 0, true}});
  EXPECT_FLOAT_EQ(camera->position().x, 1);
  EXPECT_FLOAT_EQ(camera->position().z, -10);
}

// The map view's scrolls take the tween library's default ease; the scroller's own `ease`
// field is not what moves them.
TEST_F(ScrollerTest, TheMapViewRisesWithTheTweenLibrarysDefaultEase) {
  Make(10, 0, false, Ease::InCubic);
  engine.StepSeconds(0.5 + 1.0);  // the delay, then half the rise
  EXPECT_NEAR(CamY(), 10 * Evaluate(TweenSystem::defaultEase, 0.5f), 0.2f);
}

TEST_F(ScrollerTest, TheOffsetLowersTheTopAndTheBarMovesTheCamera) {
  SandScroller* s = Make(10, 2, true);
  EXPECT_TRUE(s->isMapViewed);
  EXPECT_EQ(high->position(), (Vector3{3, 8, 0}));
  const std::pair<float, float> cases[] = {{0, 0}, {0.5f, 4}, {1, 8}, {0.25f, 2}};
  for (auto [value, y] : cases) {
    bar->SetValue(value);
    EXPECT_FLOAT_EQ(CamY(), y) << value;
  }
}

// The rise is the opening view: no map view trip up and back down fights it, and play (and
// the bar) waits until the camera is at the top.
TEST_F(ScrollerTest, TheAutomaticScrollerRisesByItselfAfterTwoSecondsAndThenPlayStarts) {
  Expect(Make<AutoRisingScroller>(6), {{1.9, 0, 0, false},
                                       {3.0, 2.7f, 3.3f, false},  // linear: halfway
                                       {3.9, 5.5f, 5.9f, false},
                                       {4.2, 6, 6, true},
                                       {9.0, 6, 6, true}});  // and it stays there
}

TEST_F(ScrollerTest, TheAutomaticScrollerStillRisesWhenTestingSkipsTheOpeningView) {
  AutoRisingScroller* s = Make<AutoRisingScroller>(6, 0, true);
  EXPECT_TRUE(s->isMapViewed);
  engine.StepSeconds(4.2);
  EXPECT_NEAR(CamY(), 6, 1e-3f);
}

TEST_F(ScrollerTest, OnlyTheFirstBodyAtACameraPointScrollsAndTheBarIsLockedMeanwhile) {
  SandScroller* s = Make(10, 2, true);
  Transform* place = GameObject::Create("Place")->transform();
  place->SetPosition({0, 10, 0});
  GameObject* point = Box("Point", {0, 0}, {2, 0.5f}, true);
  auto* move = point->AddComponent<MoveCamera>();
  move->target = place;
  move->isLastScrollablePlace = true;
  engine.StepFrames(1);
  // The point's target is lowered by the scroller's offset too, from 10 to 8, so the camera can't
  // be sent past the lowered top.
  EXPECT_FLOAT_EQ(place->position().y, 8);

  Ball("First", {0, 1}, 0.2f);
  // Steps until the ball touches the point, for at most 120 frames, so the timing below counts
  // from the start of the scroll and not from the drop.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 120 && !move->isSet; ++i) engine.StepFrames(1);
    return move->isSet;
  }());
  EXPECT_FALSE(bar->IsInteractable());
  engine.StepSeconds(1);
  EXPECT_NEAR(CamY(), 4, 0.2f);  // linear over two seconds, no delay
  engine.StepSeconds(1.1);
  EXPECT_TRUE(move->isCompleted);
  EXPECT_TRUE(bar->IsInteractable());
  EXPECT_NEAR(CamY(), 8, 1e-3f);

  // Back to the bottom first: with the camera still at 8, a wrongly repeated scroll would change
  // nothing visible.
  bar->SetValue(0);
  Ball("Second", {0.5f, 1}, 0.2f);
  engine.StepSeconds(2);
  EXPECT_FLOAT_EQ(CamY(), 0);
  EXPECT_TRUE(bar->IsInteractable());
  (void)s;
}

}  // namespace
}  // namespace lumen::testing
