// A locked pin shows its padlock until something unlocks it, and only then comes out.
#include <gtest/gtest.h>

#include "platform/core/engine_fixture.h"
#include "puzzles/key.h"
#include "puzzles/pin_lock.h"
#include "puzzles/sand_scroller.h"
#include "puzzle_builders.h"

namespace lumen::testing {
namespace {

// A Key and a PinLock share one object, and the lock swaps the sprite to match the key's locked
// state. SetUp wires both before activating the object, and the test then presses the key once
// locked and once unlocked.
class PinLockTest : public EngineTest {
 public:
  void SetUp() override {
    GameObject* s = Marker("Scroller", {0, 0});
    s->SetActive(false);
    // Testing mode skips the opening map view, during which a pin would ignore presses.
    s->AddComponent<SandScroller>()->isTesting = true;
    s->SetActive(true);
    GameObject* pin = Marker("Pin", {0, 0});
    GameObject* body = Marker("Key", {0, 0}, pin->transform());
    body->SetActive(false);
    key = body->AddComponent<Key>();
    key->target = Marker("Out", {3, 0}, pin->transform())->transform();
    key->isLocked = true;
    look = body->AddComponent<SpriteRenderer>();
    look->sprite = "levels/pin";
    auto* lock = body->AddComponent<PinLock>();
    lock->key = key;
    lock->sprite = look;
    body->SetActive(true);
    engine.StepFrames(1);
  }
  Key* key = nullptr;
  SpriteRenderer* look = nullptr;
};

TEST_F(PinLockTest, ShowsThePadlockUntilUnlockedAndOnlyThenComesOut) {
  EXPECT_EQ(look->sprite, "levels/pin_locked");
  key->KeyPressed();
  // This is longer than the unlocked move takes, so a pin that had wrongly started would already
  // be near x = 3.
  engine.StepSeconds(1.5);
  EXPECT_NEAR(key->transform()->position().x, 0, 0.05f) << "a locked pin only shakes";

  key->SetLockedStatus(false);
  engine.StepFrames(1);
  EXPECT_EQ(look->sprite, "levels/pin");
  key->KeyPressed();
  engine.StepSeconds(1.5);
  EXPECT_NEAR(key->transform()->position().x, 3, 0.05f);
}

}  // namespace
}  // namespace lumen::testing
