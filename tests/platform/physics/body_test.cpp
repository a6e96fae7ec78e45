/*
 * Builds small scenes of boxes and balls, runs the engine for some seconds or frames, and then
 * reads transforms, the contact log or Physics2D queries. A Box has a collider but no Rigidbody2D,
 * so it stays put unless a test gives it a body; a Ball has one and falls. The expected numbers
 * follow from the sizes and speeds given in each scene, with a tolerance for what the simulation
 * adds.
 */
#include <gtest/gtest.h>

#include "platform/core/engine_fixture.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_test_util.h"

namespace lumen::testing {
namespace {

class BodyTest : public EngineTest {
 protected:
  // The log is one static list for the whole process, so lines left by an earlier test would spoil
  // the comparisons here.
  BodyTest() { ContactLog::Lines().clear(); }
};

TEST_F(BodyTest, DynamicBodyFallsUnderGravityAndRestsOnStaticGround) {
  Box("Ground", {0, 0}, {10, 1});
  GameObject* ball = Ball("Ball", {0, 3});
  engine.StepSeconds(3);
  // The ground is 1 high around y = 0, so its top is at 0.5. The ball's radius is 0.25, which puts
  // its resting centre at 0.5 + 0.25 = 0.75.
  EXPECT_NEAR(ball->transform()->position().y, 0.75f, 0.02f);
}

TEST_F(BodyTest, ForcesImpulsesAndVelocityAreInWorldUnits) {
  Physics2D::SetGravity({0, 0});
  GameObject* ball = Ball("Ball", {0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->mass = 2;
  // Comes before the impulse, because the speed checked below depends on the new mass: 4 / 2 = 2.
  rb->ApplySettings();
  rb->AddForce({4, 0}, ForceMode2D::Impulse);  // 2 units/s on 2 kg
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
  engine.StepSeconds(1);
  EXPECT_NEAR(ball->transform()->position().x, 2.0f, 0.05f);
}

TEST_F(BodyTest, GravityScaleZeroFloatsAndFrozenRotationStaysUpright) {
  GameObject* ball = Ball("Ball", {0, 2});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  rb->freezeRotation = true;
  rb->ApplySettings();
  // A ball that nothing turns would keep rotation 0 anyway; the torque gives the frozen rotation
  // something to resist.
  rb->AddTorque(50, ForceMode2D::Impulse);
  engine.StepSeconds(1);
  EXPECT_NEAR(ball->transform()->position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(ball->transform()->rotationZ(), 0.0f, 1e-4f);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushesWhatItMeets) {
  Physics2D::SetGravity({0, 0});
  GameObject* paddle = Box("Paddle", {-3, 0}, {0.5f, 2});
  auto* rb = paddle->AddComponent<Rigidbody2D>();
  rb->bodyType = RigidbodyType2D::Kinematic;
  rb->ApplySettings();
  GameObject* ball = Ball("Ball", {0, 0});
  // A routine or tween writes the transform each frame.
  for (int i = 0; i < 60; ++i) {
    // Steps of 0.1 take the centre from -3 to -3 + 0.1 * 60 = 3. The paddle is 0.5 wide, so its
    // front face ends at 3.25 and a ball still ahead of it has its centre near 3.5 or beyond.
    paddle->transform()->SetPosition({-3.0f + 0.1f * (i + 1), 0, 0});
    engine.StepFrames(1);
  }
  EXPECT_NEAR(paddle->transform()->position().x, 3.0f, 1e-3f);
  EXPECT_GT(ball->transform()->position().x, 3.0f);  // pushed ahead of the paddle, not passed
}

TEST_F(BodyTest, BodiesFollowTheirObjectsActivation) {
  GameObject* ground = Box("Ground", {0, 0}, {10, 1});
  GameObject* ball = Ball("Ball", {0, 2});
  ball->AddComponent<ContactLog>();
  ground->SetActive(false);
  engine.StepSeconds(1);
  EXPECT_LT(ball->transform()->position().y, 0.0f);  // fell through
  EXPECT_TRUE(ContactLog::Lines().empty());
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  // The ball goes back above the ground before the ground returns, so it has to land anew. The log
  // was still empty at this point, so the one line expected below comes from this second fall.
  ball->GetComponent<Rigidbody2D>()->MovePosition({0, 2});
  ground->SetActive(true);
  engine.StepSeconds(1.5);
  EXPECT_NEAR(ball->transform()->position().y, 0.75f, 0.02f);
  EXPECT_EQ(ContactLog::Lines(), std::vector<std::string>{"Ball<-Ground"});
}

TEST_F(BodyTest, ChildCollidersAttachToTheParentBodyAtTheirOffset) {
  GameObject* ball = Ball("Cart", {0, 5});
  GameObject* wheel = GameObject::Create("Wheel", ball->transform());
  wheel->transform()->SetLocalPosition({1, 0, 0});
  wheel->AddComponent<CircleCollider2D>()->radius = 0.25f;
  engine.StepFrames(1);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  EXPECT_EQ(wheel->GetComponent<CircleCollider2D>()->attachedRigidbody(), rb);
  // The ball may have fallen during the frame, so the point is taken from where it is now. One
  // unit to the side is outside the ball's own radius of 0.25, which leaves the wheel as the
  // collider to find.
  EXPECT_EQ(Physics2D::OverlapPoint(ball->transform()->position().xy() + Vector2{1, 0}),
            wheel->GetComponent<CircleCollider2D>());
}

TEST_F(BodyTest, LayerMatrixKeepsIgnoredLayersApart) {
  GameObject* ground = Box("Ground", {0, 0}, {10, 1});
  ground->layer = 3;
  GameObject* ball = Ball("Ball", {0, 2});
  ball->layer = 4;
  Physics2D::IgnoreLayerCollision(3, 4);
  // Set as (3, 4) and asked as (4, 3): the order of the two layers must not matter.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(4, 3));
  engine.StepSeconds(1);
  EXPECT_LT(ball->transform()->position().y, 0.0f);
}

TEST_F(BodyTest, OverlapPointReturnsTheTopmostOnTheMaskedLayers) {
  GameObject* back = Box("Back", {0, 0}, {2, 2});
  // Box places objects in the plane, so the depth is set afterwards. The smaller z counts as
  // nearer the top: -1 wins over 5, even though that box is a trigger.
  back->transform()->SetPosition({0, 0, 5});
  GameObject* front = Box("Front", {0, 0}, {1, 1}, /*trigger=*/true);
  front->transform()->SetPosition({0, 0, -1});
  front->layer = 2;
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}), front->GetComponent<Collider2D>());
  // The mask holds each layer except 2, so the front box drops out and the one behind it answers.
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}, ~(1 << 2)), back->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0.2f}).size(), 2u);
  // 0.8 lies within the back box, which reaches to 1, but outside the front one, which ends at
  // 0.5.
  EXPECT_EQ(Physics2D::OverlapPoint({0.8f, 0.8f}), back->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);
}

TEST_F(BodyTest, RaycastFindsTheNearestColliderAndItsDistance) {
  Box("Near", {3, 0}, {1, 1});
  Box("Far", {6, 0}, {1, 1});
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject()->name, "Near");
  // The near box is 1 wide around x = 3, so its left face is at 2.5, and the normal there points
  // back towards the start of the ray.
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  // A ray of length 2 ends before that face at 2.5.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 10));
}

TEST_F(BodyTest, MovedStaticColliderMovesItsBody) {
  GameObject* ground = Box("Ground", {0, 0}, {1, 1});
  EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
  ground->transform()->SetPosition({5, 0});
  // No Rigidbody2D is involved: the changed transform alone must carry the collider along within
  // these frames.
  engine.StepFrames(2);
  EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
  EXPECT_TRUE(Physics2D::OverlapPoint({5, 0}));
}

}  // namespace
}  // namespace lumen::testing
