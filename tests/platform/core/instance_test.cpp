/*
 * Checks how Instance<T> tracks the current object of a type. As a static slot, it is filled by
 * Manager in Awake and must read null from the moment that component, its object or an ancestor is
 * destroyed, well before OnDestroy runs. As a static lookup, TryGet answers null where Require
 * throws, or where Require creates an engine system on first use. Manager's static members outlive
 * each test's engine, so values left by one test are visible to the next unless reset.
 */
#include "platform/core/instance.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine_fixture.h"
#include "platform/core/component.h"
#include "platform/physics/physics_world.h"
#include "platform/services/service_network.h"
#include "platform/tween/tween_system.h"

namespace lumen::testing {
namespace {

// OnDestroy records what the slot reads but never clears it, so any null the tests see comes from
// Instance itself.
class Manager : public Behaviour {
 public:
  static inline Instance<Manager> instance;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    seenInOnDestroy = instance.get();
    destroyedCalls++;
  }
  static inline Manager* seenInOnDestroy = nullptr;
  static inline int destroyedCalls = 0;
  int calls = 0;
};

enum class Target { Component, Object, Parent };

struct DestroyCase {
  const char* name;
  Target target;
};

class InstanceDestroyed : public EngineTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(InstanceDestroyed, ReadsNullAtOnceAndInOnDestroy) {
  // Statics carry over between the parameter cases; without the reset, the expected count of 0
  // would fail from the second case on.
  Manager::seenInOnDestroy = nullptr;
  Manager::destroyedCalls = 0;
  auto* root = GameObject::Create("Root");
  auto* holder = GameObject::Create("Managers", root->transform());
  auto* m = holder->AddComponent<Manager>();
  // Awake has already run inside AddComponent, since the slot is filled before any frame is
  // stepped.
  ASSERT_EQ(Manager::instance.get(), m);
  engine.StepFrames(1);

  // Three routes to the same end: the component alone, the object holding it, or the parent whose
  // destruction takes that object along.
  switch (GetParam().target) {
    case Target::Component: Destroy(m); break;
    case Target::Object: Destroy(holder); break;
    case Target::Parent: Destroy(root); break;
  }
  // Same frame, before the end-of-frame notices: callers that test the instance skip it.
  EXPECT_EQ(Manager::instance.get(), nullptr);
  EXPECT_FALSE(Manager::instance);
  if (Manager::instance) Manager::instance->calls++;
  EXPECT_EQ(Manager::destroyedCalls, 0);

  engine.StepFrames(1);
  EXPECT_EQ(Manager::destroyedCalls, 1);
  // Null is also the reset value, so it is the count of 1 just above that proves OnDestroy ran and
  // stored this.
  EXPECT_EQ(Manager::seenInOnDestroy, nullptr);
  EXPECT_EQ(Manager::instance.get(), nullptr);
}

// The names become part of the test names, where gtest accepts only letters, digits and
// underscores, hence "ItsObject" without spaces.
INSTANTIATE_TEST_SUITE_P(Table, InstanceDestroyed,
                         ::testing::Values(DestroyCase{"Component", Target::Component},
                                           DestroyCase{"ItsObject", Target::Object},
                                           DestroyCase{"AnAncestor", Target::Parent}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second Awake overwrites the slot. Destroying the first manager must then leave it alone,
// both at once and after the frame in which the first one's OnDestroy runs.
TEST_F(EngineTest, InstanceFollowsTheNewestManagerAndIgnoresAStaleOnesDestroy) {
  auto* first = GameObject::Create("First")->AddComponent<Manager>();
  auto* second = GameObject::Create("Second")->AddComponent<Manager>();
  EXPECT_EQ(Manager::instance.get(), second);
  Destroy(first->gameObject());
  EXPECT_EQ(Manager::instance.get(), second);
  engine.StepFrames(1);
  EXPECT_EQ(Manager::instance.get(), second);
  Manager::instance = nullptr;
  EXPECT_EQ(Manager::instance.get(), nullptr);
}

// The slot is static and outlives the engine in the inner block, so it must read null afterwards
// and not point at a freed component. With no fixture here, the console is silenced and restored
// by hand.
TEST(InstanceWithoutEngine, ReadsNullOnceItsEngineIsGone) {
  Log::SetConsole(false);
  {
    Engine engine;
    GameObject::Create("M")->AddComponent<Manager>();
    ASSERT_TRUE(Manager::instance);
  }
  EXPECT_FALSE(Manager::instance);
  Log::SetConsole(true);
}

TEST_F(EngineTest, RequireReturnsTheLiveInstanceAndThrowsNamingTheTypeWithout) {
  EXPECT_EQ(Instance<Manager>::TryGet(), nullptr);
  try {
    Instance<Manager>::Require();
    ADD_FAILURE() << "no throw";
  } catch (const MissingInstance& e) {
    EXPECT_NE(std::string(e.what()).find("lumen::testing::(anonymous namespace)::Manager"), std::string::npos) << e.what();
  }
  auto* m = GameObject::Create("M")->AddComponent<Manager>();
  EXPECT_EQ(&Instance<Manager>::Require(), m);
  EXPECT_EQ(Instance<Manager>::TryGet(), m);
  Destroy(m);
  // No frame has been stepped since Destroy, so Require must refuse an object that is only marked
  // for removal.
  EXPECT_THROW(Instance<Manager>::Require(), MissingInstance);
}

TEST(InstanceWithoutEngine, RequireExplainsThatAnEngineIsNeeded) {
  EXPECT_EQ(Instance<Engine>::TryGet(), nullptr);
  try {
    Instance<Engine>::Require();
    ADD_FAILURE() << "no throw";
  } catch (const MissingInstance& e) {
    EXPECT_STREQ(e.what(),
                 "no lumen::Engine exists; create an Engine first (tests: derive the fixture from EngineTest, or hold a "
                 "lumen::Engine for the test's length)");
  }
  // Created only now because the first half needs a process without an engine; the same lookups
  // then find this one.
  Engine engine;
  EXPECT_EQ(&Instance<Engine>::Require(), &engine);
  EXPECT_EQ(Instance<Engine>::TryGet(), &engine);
}

// Engine systems made on first use: TryGet never adds one, Require adds it once.
template <class T>
class MadeOnFirstUse : public EngineTest {};
using MadeKinds = ::testing::Types<PhysicsWorld, TweenSystem, ServiceNetwork>;
TYPED_TEST_SUITE(MadeOnFirstUse, MadeKinds);

TYPED_TEST(MadeOnFirstUse, TryGetNeverMakesOneAndRequireMakesOnlyOne) {
  EXPECT_EQ(Instance<TypeParam>::TryGet(), nullptr);
  // Asks the engine directly, to show that the TryGet just before added nothing behind the scenes.
  EXPECT_EQ(this->engine.template GetSystem<TypeParam>(), nullptr);
  TypeParam& made = Instance<TypeParam>::Require();
  EXPECT_EQ(this->engine.template GetSystem<TypeParam>(), &made);
  EXPECT_EQ(&Instance<TypeParam>::Require(), &made);
  EXPECT_EQ(Instance<TypeParam>::TryGet(), &made);
}

}  // namespace
}  // namespace lumen::testing
