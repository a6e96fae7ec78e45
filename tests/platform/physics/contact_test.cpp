/*
 * Drops balls onto a ground box or edge chain and checks which contact notices the objects
 * receive. Each log adds a line naming the receiver first and the other object second, with "<-"
 * for a solid contact and "<~" for a trigger. Several tests hook a callback into a log to destroy
 * or deactivate objects in the middle of delivery, then check which later notices are dropped. All
 * logs write to one shared list, which the fixture empties before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/physics_test_util.h"
#include "platform/core/engine_fixture.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_world.h"

namespace lumen::testing {
namespace {

class ContactTest : public EngineTest {
 protected:
  ContactTest() { ContactLog::Lines().clear(); }
  std::vector<std::string>& lines() { return ContactLog::Lines(); }
  size_t Count(const std::string& line) { return std::count(lines().begin(), lines().end(), line); }
};

struct ContactCase {
  const char* name;
  bool groundIsTrigger;
  int balls;  // dropped side by side, landing in the same step
  std::vector<std::string> expected;
};

class ContactTable : public ContactTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTable, EachPairIsReportedOncePerBeginning) {
  const ContactCase& c = GetParam();
  GameObject* ground = Box("Ground", {0, 0}, {10, 1}, c.groundIsTrigger);
  ground->AddComponent<ContactLog>();
  // The balls start at x = -1 and x = 1 at the same height, far enough apart not to touch each
  // other.
  for (int i = 0; i < c.balls; ++i) Ball("Ball" + std::to_string(i), {-1.0f + 2.0f * i, 1.5f})->AddComponent<ContactLog>();
  engine.StepSeconds(1.5);
  std::vector<std::string> got = lines();
  // Both lists are sorted because the table fixes which notices arrive and how often, not their
  // order.
  std::sort(got.begin(), got.end());
  std::vector<std::string> want = c.expected;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ContactTable,
    ::testing::Values(ContactCase{"BodyOnBody", false, 1, {"Ground<-Ball0", "Ball0<-Ground"}},
                      ContactCase{"BodyThroughTrigger", true, 1, {"Ground<~Ball0", "Ball0<~Ground"}},
                      ContactCase{"TwoBodiesSameStep", false, 2,
                                  {"Ground<-Ball0", "Ball0<-Ground", "Ground<-Ball1", "Ball1<-Ground"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, NoticesArriveAfterTheStepWithTheWorldUnlocked) {
  Box("Ground", {0, 0}, {10, 1});
  auto* log = Ball("Ball", {0, 1.0f})->AddComponent<ContactLog>();
  // Starts as true, so the check below also fails if the callback never runs.
  bool locked = true;
  log->onContact = [&](GameObject*) { locked = Instance<PhysicsWorld>::Require().world().IsLocked(); };
  engine.StepSeconds(1);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_FALSE(locked);
  EXPECT_NEAR(log->lastNormal.y, -1.0f, 1e-3f);  // from the ball towards the ground
}

TEST_F(ContactTest, AChainOfManyEdgesTouchedAtAJointReportsOnce) {
  GameObject* ground = GameObject::Create("Ground");
  auto* edge = ground->AddComponent<EdgeCollider2D>();
  // The middle points are only 0.01 apart, so a ball landing at x = 0 can touch several edges at
  // once. They belong to one collider, and the pair must still give a single notice for each side.
  edge->points = {{-2, 0}, {-0.01f, 0}, {0, 0}, {0.01f, 0}, {2, 0}};
  ground->AddComponent<ContactLog>();
  Ball("Ball", {0, 1})->AddComponent<ContactLog>();
  engine.StepSeconds(1.5);
  EXPECT_EQ(Count("Ground<-Ball"), 1u);
  EXPECT_EQ(Count("Ball<-Ground"), 1u);
}

TEST_F(ContactTest, DestroyingTheOtherInsideANoticeIsSafeAndSilencesIt) {
  GameObject* ground = Box("Ground", {0, 0}, {10, 1});
  auto* log = ground->AddComponent<ContactLog>();
  log->onContact = [](GameObject* other) { Destroy(other); };
  GameObject* ball = Ball("Ball", {0, 1.0f});
  ball->AddComponent<ContactLog>();
  // Tracks whether the object still exists: it turns false once the ball is destroyed, where the
  // plain pointer would dangle.
  Ref<GameObject> ballRef = ball;
  engine.StepSeconds(1);
  // The ball has a log of its own, but its line is absent: the ground was told first and destroyed
  // the ball before its turn.
  EXPECT_EQ(lines(), std::vector<std::string>{"Ground<-Ball"});
  EXPECT_FALSE(ballRef);
  // Runs on for a while to catch a notice that was only delayed rather than dropped.
  engine.StepSeconds(0.5);
  EXPECT_EQ(lines().size(), 1u);
}

TEST_F(ContactTest, DestroyingBodiesOfOtherPairsInsideANoticeDropsTheirNotices) {
  GameObject* ground = Box("Ground", {0, 0}, {10, 1});
  auto* log = ground->AddComponent<ContactLog>();
  GameObject* a = Ball("A", {-1, 1.5f});
  GameObject* b = Ball("B", {1, 1.5f});
  a->AddComponent<ContactLog>();
  b->AddComponent<ContactLog>();
  // Whichever lands first (same step) takes the other ball with it.
  log->onContact = [&](GameObject* other) {
    Destroy(other);
    Destroy(other == a ? b : a);
  };
  engine.StepSeconds(1.5);
  EXPECT_EQ(lines().size(), 1u);
  // Checks only how the line begins, since either ball may be the one reported.
  EXPECT_EQ(lines()[0].rfind("Ground<-", 0), 0u);
}

TEST_F(ContactTest, DeactivatedDuringDeliveryReceivesNothingMore) {
  Box("Ground", {0, 0}, {10, 1});
  GameObject* ball = Ball("Ball", {0, 1.0f});
  auto* first = ball->AddComponent<ContactLog>();
  // Both logs on the ball would write the same line. The first one deactivates the ball during its
  // notice, so a single line shows that the second was skipped; this relies on the component added
  // first being told first.
  ball->AddComponent<ContactLog>();
  first->onContact = [ball](GameObject*) { ball->SetActive(false); };
  engine.StepSeconds(1);
  EXPECT_EQ(lines(), std::vector<std::string>{"Ball<-Ground"});
}

TEST_F(ContactTest, DisabledBehavioursHearContactsInactiveObjectsDoNot) {
  GameObject* ground = Box("Ground", {0, 0}, {10, 1});
  // Disabling the component does not silence it: the ground's line is still expected below.
  ground->AddComponent<ContactLog>()->SetEnabled(false);
  Ball("Ball", {0, 1.0f})->AddComponent<ContactLog>();
  GameObject* hidden = Ball("Hidden", {3, 1.0f});
  hidden->AddComponent<ContactLog>();
  // Deactivated before the first step, so this ball neither falls nor reports anything.
  hidden->SetActive(false);
  engine.StepSeconds(1);
  std::sort(lines().begin(), lines().end());
  EXPECT_EQ(lines(), (std::vector<std::string>{"Ball<-Ground", "Ground<-Ball"}));
}

TEST_F(ContactTest, AContactThatEndsAndBeginsAgainIsReportedAgain) {
  Box("Ground", {0, 0}, {10, 1})->AddComponent<ContactLog>();
  GameObject* ball = Ball("Ball", {0, 1.5f});
  // The ball bounces high enough to leave the ground and land again within the three seconds.
  ball->GetComponent<CircleCollider2D>()->bounciness = 0.9f;
  engine.StepSeconds(3);
  // A lower bound is enough, as the exact number of bounces depends on the simulation.
  EXPECT_GE(Count("Ground<-Ball"), 2u);
}

}  // namespace
}  // namespace lumen::testing
