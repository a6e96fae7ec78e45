/*
 * Places a box collider in the world, then checks that a point query finds its object and that its
 * bounds are centred on it.
 */
#include <gtest/gtest.h>

#include "platform/core/engine_fixture.h"
#include "platform/input/world_pointer_targets.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_world.h"

namespace lumen::testing {
namespace {

// The pointer finds world objects by their colliders, and the driver taps their centre.
TEST_F(EngineTest, ThePointerPicksCollidersInTheWorld) {
  Instance<PhysicsWorld>::Require();
  GameObject* box = GameObject::Create("Box");
  box->transform()->SetPosition({3, 1, 0});
  box->AddComponent<BoxCollider2D>()->size = {2, 2};
  // The frame runs after the box is placed and before any query.
  engine.StepFrames(1);
  // The box spans x from 2 to 4 and y from 0 to 2, and -1 sets every layer bit.
  auto hit = WorldPointerTargets::Topmost({3.5f, 1.5f}, -1);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, box);
  EXPECT_FALSE(WorldPointerTargets::Topmost({6, 6}, -1));
  auto bounds = WorldPointerTargets::Bounds(box);
  ASSERT_TRUE(bounds);
  EXPECT_NEAR(bounds->center().x, 3, 0.05);
  EXPECT_NEAR(bounds->center().y, 1, 0.05);
}

}  // namespace
}  // namespace lumen::testing
