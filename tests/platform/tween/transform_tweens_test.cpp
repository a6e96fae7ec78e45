/*
 * Checks the transform shortcuts, shakes and punches by playing them frame by frame on a child
 * whose parent is moved and turned. A table drives the plain shortcuts: each entry starts a
 * one-second tween and then checks where the transform ended. The shake tests instead collect the
 * local position after each update and examine the whole path for bounds, direction, repeatability
 * and the return to the start. Expected numbers depend on the pose set in the fixture's
 * constructor, so changing that pose means reworking them.
 */
#include "platform/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "tween_fixture.h"

namespace lumen::testing {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A child under a moved, turned parent, so world and local values differ.
class TransformTweenTest : public TweenTest {
 protected:
  // With the parent at x 10 and turned 30 degrees, the child's local (1, 1, 0) lies at about
  // (10.37, 1.37, 0) in the world. A shortcut that mixed up the two spaces would therefore miss
  // its expected value.
  TransformTweenTest() {
    parent = GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 30});
    child = GameObject::Create("Child", parent->transform());
    child->transform()->SetLocalPosition({1, 1, 0});
    t = child->transform();
  }
  /// Local positions, one per frame, of a tween played to its end.
  std::vector<Vector3> Trace(Tween tween) {
    std::vector<Vector3> out;
    // The handler keeps a reference to the local vector. That holds because the loop below returns
    // only once the tween has ended, which also means an endless tween must not be passed in.
    tween.OnUpdate([this, &out] { out.push_back(t->localPosition()); });
    while (tween.IsActive()) engine.StepFrames(1);
    return out;
  }
  GameObject* parent;
  GameObject* child;
  Transform* t;
};

// One table row: start creates the tween on the fixture's child, and check looks at the same
// transform after the tween has ended.
struct ShortcutCase {
  const char* name;
  std::function<Tween(Transform*)> start;
  std::function<void(Transform*)> check;
};

class ShortcutTest : public TransformTweenTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutTest, ReachesItsEndAndTargetsTheTransform) {
  Tween tween = GetParam().start(t);
  EXPECT_TRUE(Tweens::IsTweening(t));
  // Enough only because each row in the table uses a duration of 1; a longer one would still be
  // active here.
  PlaySeconds(1);
  EXPECT_FALSE(tween.IsActive());
  GetParam().check(t);
}

// Rows for single axes also pin the axes that must stay: LocalMoveX to 7 expects (7, 1, 0).
// LocalRotate expects 405 back, so the angle is not wrapped to 45.
INSTANTIATE_TEST_SUITE_P(
    Shortcuts, ShortcutTest,
    ::testing::Values(
        ShortcutCase{"Move", [](Transform* t) { return Tweens::Move(t, {5, 5, 1}, 1); },
                     [](Transform* t) { ExpectNear(t->position(), {5, 5, 1}); }},
        ShortcutCase{"MoveX",
                     [](Transform* t) { return Tweens::MoveX(t, 3, 1); },
                     [](Transform* t) {
                       EXPECT_NEAR(t->position().x, 3, 1e-4f);
                       // World y must keep its starting value while x moves. The local offset (1,
                       // 1) turned by 30 degrees gives sin 30 + cos 30, about 1.366.
                       EXPECT_NEAR(t->position().y, std::sin(Mathf::PI / 6) + std::cos(Mathf::PI / 6), 1e-4f);
                     }},
        ShortcutCase{"MoveY", [](Transform* t) { return Tweens::MoveY(t, -4, 1); },
                     [](Transform* t) { EXPECT_NEAR(t->position().y, -4, 1e-4f); }},
        ShortcutCase{"MoveZ", [](Transform* t) { return Tweens::MoveZ(t, 2, 1); },
                     [](Transform* t) { EXPECT_NEAR(t->position().z, 2, 1e-4f); }},
        ShortcutCase{"LocalMove", [](Transform* t) { return Tweens::LocalMove(t, {2, 3, 0}, 1); },
                     [](Transform* t) { ExpectNear(t->localPosition(), {2, 3, 0}); }},
        ShortcutCase{"LocalMoveX", [](Transform* t) { return Tweens::LocalMoveX(t, 7, 1); },
                     [](Transform* t) { ExpectNear(t->localPosition(), {7, 1, 0}); }},
        ShortcutCase{"LocalMoveY", [](Transform* t) { return Tweens::LocalMoveY(t, 7, 1); },
                     [](Transform* t) { ExpectNear(t->localPosition(), {1, 7, 0}); }},
        ShortcutCase{"ScaleUniform", [](Transform* t) { return Tweens::Scale(t, 0.5f, 1); },
                     [](Transform* t) { ExpectNear(t->localScale(), {0.5f, 0.5f, 0.5f}); }},
        ShortcutCase{"ScaleVector", [](Transform* t) { return Tweens::Scale(t, Vector3{1, 2, 3}, 1); },
                     [](Transform* t) { ExpectNear(t->localScale(), {1, 2, 3}); }},
        ShortcutCase{"Rotate", [](Transform* t) { return Tweens::Rotate(t, {0, 0, 90}, 1); },
                     [](Transform* t) {
                       EXPECT_NEAR(t->eulerAngles().z, 90, 1e-3f);
                       // The world angle of 90 less the parent's 30 leaves 60 locally.
                       EXPECT_NEAR(t->localEulerAngles().z, 60, 1e-3f);
                     }},
        ShortcutCase{"LocalRotate", [](Transform* t) { return Tweens::LocalRotate(t, {0, 0, 405}, 1); },
                     [](Transform* t) { EXPECT_NEAR(t->localEulerAngles().z, 405, 1e-3f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTweenTest, TweensOfDifferentAxesCombine) {
  Tweens::LocalMoveX(t, 5, 1);
  // The y tween ends halfway through the x tween, so y must hold at -5 while x is still being
  // written.
  Tweens::LocalMoveY(t, -5, 0.5f);
  PlaySeconds(1);
  ExpectNear(t->localPosition(), {5, -5, 0});
}

TEST_F(TransformTweenTest, DestroyingAParentStopsTheTweensOfItsChildren) {
  int notices = 0;
  // Completion and kill share one counter, so a single zero below proves that neither was
  // reported.
  Tweens::Move(t, {0, 0}, 1).OnComplete([&] { ++notices; }).OnKill([&] { ++notices; });
  Tweens::ShakePosition(t, 1, 0.5f).OnKill([&] { ++notices; });
  PlaySeconds(0.25);
  // The tweens target the child, so they stop only if destruction reaches down the hierarchy.
  Destroy(parent);
  PlaySeconds(1);
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(Tweens::TotalPlaying(), 0);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TransformTweenTest, ANullTransformMakesNoTween) {
  // A refused tween comes back as an empty handle that tests false, with the reason in the log.
  EXPECT_FALSE(Tweens::Move(nullptr, {1, 1}, 1));
  EXPECT_FALSE(Tweens::ShakePosition(nullptr, 1, 1.0f));
  EXPECT_TRUE(log.Contains("the transform is null"));
}

// --- Shakes and punches -------------------------------------------------------------------

TEST_F(TransformTweenTest, AShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
  const Vector3 start = t->localPosition();
  std::vector<Vector3> path = Trace(Tweens::ShakePosition(t, 0.5f, Vector3{0.5f, 0.25f, 0}));
  // Half a second is 30 frames with one update each, the final frame included.
  ASSERT_EQ(path.size(), 30u);
  float furthest = 0;
  for (const Vector3& p : path) {
    const Vector3 d = p - start;
    // Strength limits each axis separately; the small margin only allows for float rounding.
    EXPECT_LE(std::fabs(d.x), 0.5f + 1e-5f);
    EXPECT_LE(std::fabs(d.y), 0.25f + 1e-5f);
    EXPECT_EQ(d.z, 0);
    furthest = std::max(furthest, d.magnitude());
  }
  // Guards against a shake that passes the limits above by hardly moving.
  EXPECT_GT(furthest, 0.1f);
  // Compared exactly: the last update must already show the start position, with no leftover
  // offset.
  EXPECT_EQ(path.back(), start);
  EXPECT_EQ(t->localPosition(), start);
}

TEST_F(TransformTweenTest, ShakesRepeatForAGivenSeed) {
  Random::InitState(11);
  const std::vector<Vector3> first = Trace(Tweens::ShakePosition(t, 0.3f, 1.0f));
  // Reseeding makes the second shake draw the same random numbers. The paths can match exactly
  // because the first shake also put the child back where it began.
  Random::InitState(11);
  EXPECT_EQ(Trace(Tweens::ShakePosition(t, 0.3f, 1.0f)), first);
  Random::InitState(12);
  EXPECT_NE(Trace(Tweens::ShakePosition(t, 0.3f, 1.0f)), first);
}

TEST_F(TransformTweenTest, FadeOutShrinksTheShakeTowardsTheEnd) {
  // Greatest distance from the child's local start (1, 1, 0) over path entries from up to, but not
  // including, to.
  auto spread = [](const std::vector<Vector3>& path, size_t from, size_t to) {
    float m = 0;
    for (size_t i = from; i < to; ++i) m = std::max(m, (path[i] - Vector3{1, 1, 0}).magnitude());
    return m;
  };
  Random::InitState(3);
  const std::vector<Vector3> faded = Trace(Tweens::ShakePosition(t, 1, 1.0f, 10, 90, false, true));
  // A one-second path has 60 entries, so this compares a window near the end with the first third.
  // The last two entries are left out because the path closes on the start there.
  EXPECT_LT(spread(faded, 48, 58), 0.5f * spread(faded, 0, 20));
  // The same seed again, so the fade flag is the only difference between the two shakes.
  Random::InitState(3);
  const std::vector<Vector3> steady = Trace(Tweens::ShakePosition(t, 1, 1.0f, 10, 90, false, false));
  EXPECT_GT(spread(steady, 48, 58), 0.75f);
}

TEST_F(TransformTweenTest, WithoutRandomnessAShakeGoesBackAndForthVibratoTimesASecond) {
  const std::vector<Vector3> path = Trace(Tweens::ShakePosition(t, 1, 1.0f, 10, 0));
  // An early offset serves as the reference direction for the rest of the path.
  const Vector3 first = path[2] - Vector3{1, 1, 0};
  int reversals = 0;
  float previous = 1;
  for (const Vector3& p : path) {
    const Vector3 d = p - Vector3{1, 1, 0};
    // The cross product of two offsets is zero when they lie on one line through the start.
    EXPECT_NEAR(d.x * first.y - d.y * first.x, 0, 1e-4f);  // on one line
    const float along = d.x * first.x + d.y * first.y;
    // The dot product is positive on the reference side and negative on the other, so a sign
    // change is a reversal. Going from 0.4 to -0.3 gives -0.12 and counts once.
    if (along * previous < 0) ++reversals;
    // Offsets of exactly zero are skipped; storing one would make the next product zero and hide a
    // reversal.
    if (along != 0) previous = along;
  }
  // A vibrato of 10 over one second should give about ten reversals, with one either way for the
  // ends of the path.
  EXPECT_GE(reversals, 9);
  EXPECT_LE(reversals, 11);
}

TEST_F(TransformTweenTest, SnappingKeepsTheShakeOnWholeUnitsAndZOnlyMovesWhenAsked) {
  t->SetLocalPosition({2, 3, 0});
  for (const Vector3& p : Trace(Tweens::ShakePosition(t, 0.5f, 3.0f, 10, 90, true))) {
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.y, std::round(p.y));
  }
  bool zMoved = false;
  // Only z has strength and z starts at 0, so a single non-zero z is enough to show movement.
  for (const Vector3& p : Trace(Tweens::ShakePosition(t, 0.5f, Vector3{0, 0, 1})))
    zMoved = zMoved || p.z != 0;
  EXPECT_TRUE(zMoved);
  EXPECT_EQ(t->localPosition(), (Vector3{2, 3, 0}));
}

TEST_F(TransformTweenTest, APunchSwingsBothWaysAndSettlesOnTheStartScale) {
  // Both extremes begin at the resting scale of 1, so they widen only if the punch really swings.
  float most = 1, least = 1;
  Tween punch = Tweens::PunchScale(t, {0.5f, 0.5f, 0}, 0.5f, 10, 1);
  punch.OnUpdate([&] {
    most = std::max(most, t->localScale().x);
    least = std::min(least, t->localScale().x);
  });
  PlaySeconds(0.5);
  EXPECT_FALSE(punch.IsActive());
  // The punch of 0.5 is added to the scale of 1, so the peak lies near 1.5. The swing back must
  // also go more than 0.3 below the start.
  EXPECT_NEAR(most, 1.5f, 0.05f);
  EXPECT_LT(least, 0.7f);
  EXPECT_EQ(t->localScale(), Vector3::one());
}

}  // namespace
}  // namespace lumen::testing
