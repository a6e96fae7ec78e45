/*
 * Feeds key events through Input's queue, steps the engine by whole frames and checks which of the
 * down, held and up states each frame shows.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/input/input_system.h"

namespace lumen::testing {
namespace {

TEST(KeyNames, RoundTrip) {
  for (KeyCode k : {KeyCode::A, KeyCode::Alpha5, KeyCode::Space, KeyCode::F12})
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k);
  EXPECT_EQ(KeyCodeFromName("Nope"), KeyCode::None);
}

class KeyTest : public EngineTest {
 protected:
  // engine is a member of the base class, so it already exists when the system is added.
  KeyTest() { engine.AddSystem(std::make_unique<InputSystem>()); }
};

TEST_F(KeyTest, DownAndUpShowForOneFrameHeldInBetween) {
  Input::QueueKey(KeyCode::A, true);
  engine.StepFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  engine.StepFrames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  Input::QueueKey(KeyCode::A, false);
  engine.StepFrames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  engine.StepFrames(1);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
}

TEST_F(KeyTest, ATapWithinOneFrameReportsBoth) {
  // Both events land in the same frame, so the down and up edges have to be kept apart from the
  // final held state, which is up.
  Input::QueueKey(KeyCode::Space, true);
  Input::QueueKey(KeyCode::Space, false);
  engine.StepFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

}  // namespace
}  // namespace lumen::testing
