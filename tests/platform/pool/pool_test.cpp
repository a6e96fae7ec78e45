/*
 * Exercises object pools through the static Pools calls: taking copies by pool name, returning
 * them by hand or when their effect ends, reusing them, and making them from a template object or
 * a prefab file. A probe on the template counts how often copies are switched on and off. Its
 * counters are shared by the whole process, so the fixture zeroes them before each test.
 */
#include <gtest/gtest.h>

#include "platform/core/data_paths.h"
#include "platform/core/engine_fixture.h"
#include "platform/core/reflection.h"
#include "platform/core/content_root.h"
#include "platform/pool/object_pool.h"
#include "platform/pool/pooled_effect.h"

namespace lumen::testing {

/// Counts the activation notices of a pooled copy.
class PoolProbe : public Behaviour {
 public:
  // A function-local static needs no definition outside the class and starts at zero on first use.
  static int& Enabled() {
    static int n = 0;
    return n;
  }
  static int& Disabled() {
    static int n = 0;
    return n;
  }
  void OnEnable() override { ++Enabled(); }
  void OnDisable() override { ++Disabled(); }
};

}  // namespace lumen::testing

namespace lumen {
using testing::PoolProbe;
// The registration stands in namespace lumen, so the using line above has to bring the probe's
// name there first.
LUMEN_COMPONENT(PoolProbe) { t.Base<Behaviour>(); }
}  // namespace lumen

namespace lumen::testing {
namespace {

class PoolTest : public EngineTest {
 protected:
  PoolTest() { PoolProbe::Enabled() = PoolProbe::Disabled() = 0; }
  // Prefab paths are looked up under this content folder for as long as the fixture lives.
  DataPaths::Scope paths{DataPaths::Get().WithContent(LUMEN_CONTENT_DIR)};
  ObjectPool* Pool(const std::string& name, float duration, int maxSize = 0) {
    GameObject* tmpl = GameObject::Create("Puff");
    // Switched off before the probe is added, so the template itself adds nothing to the counts
    // and the first Take gives exactly 1.
    tmpl->SetActive(false);
    tmpl->AddComponent<PooledEffect>()->duration = duration;
    tmpl->AddComponent<PoolProbe>();
    GameObject* go = GameObject::Create("Pool");
    auto* p = go->AddComponent<ObjectPool>();
    p->poolName = name;
    p->source = tmpl;
    p->maxSize = maxSize;
    return p;
  }
};

TEST_F(PoolTest, TakenEffectIsPlacedAndReturnsWhenItFinishes) {
  Pool("dust", 0.5f);
  GameObject* a = Pools::Take("dust", {1, 2, 0}, 30);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->transform()->position(), (Vector3{1, 2, 0}));
  EXPECT_NEAR(a->transform()->rotationZ(), 30.0f, 1e-4f);
  EXPECT_EQ(PoolProbe::Enabled(), 1);
  // 0.6 s runs past the effect's 0.5 s, so the copy goes back without a call to Return.
  engine.StepSeconds(0.6);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(PoolProbe::Disabled(), 1);
  // The returned copy is reused, not a new one made.
  EXPECT_EQ(Pools::Take("dust", {0, 0, 0}), a);
  EXPECT_EQ(PoolProbe::Enabled(), 2);
}

TEST_F(PoolTest, BusyCopiesAreNotTakenTwice) {
  ObjectPool* pool = Pool("dust", 1);
  GameObject* a = Pools::Take("dust", {});
  GameObject* b = Pools::Take("dust", {});
  EXPECT_NE(a, b);
  EXPECT_EQ(pool->activeCount(), 2);
  Pools::Return(a);
  EXPECT_EQ(pool->activeCount(), 1);
  // One copy is still busy here, so getting a back shows that the returned one is preferred to a
  // new one.
  EXPECT_EQ(Pools::Take("dust", {}), a);
}

TEST_F(PoolTest, AtItsLimitThePoolTakesBackTheLongestRunningCopy) {
  ObjectPool* pool = Pool("dust", 10, 2);
  GameObject* a = Pools::Take("dust", {});
  GameObject* b = Pools::Take("dust", {});
  // No frame is stepped, so the order of taking has to decide. With a then b out and a limit of 2,
  // the third Take gets a; that makes b the oldest, and the fourth Take gets b.
  EXPECT_EQ(Pools::Take("dust", {5, 0, 0}), a);
  EXPECT_EQ(pool->size(), 2);
  EXPECT_EQ(Pools::Take("dust", {}), b);
}

TEST_F(PoolTest, UnknownPoolIsLoggedAndGivesNothing) {
  EXPECT_EQ(Pools::Take("missing", {}), nullptr);
  EXPECT_TRUE(log.Contains("no pool named 'missing'"));
}

TEST_F(PoolTest, PrefabTemplatesComeFromTheContentFolder) {
  GameObject* go = GameObject::Create("Pool");
  auto* p = go->AddComponent<ObjectPool>();
  p->poolName = "dust";
  p->prefab = "prefabs/dust.json";
  // No source object is set, so the template has to come from the file.
  GameObject* copy = Pools::Take("dust", {});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Dust");
  EXPECT_NE(copy->GetComponent<PooledEffect>(), nullptr);
}

TEST_F(PoolTest, PrefabPathsMayNotLeaveTheContentFolder) {
  GameObject* go = GameObject::Create("Pool");
  auto* p = go->AddComponent<ObjectPool>();
  p->poolName = "evil";
  p->prefab = "../../etc/passwd";
  // The refusal shows when a copy is asked for: Take gives null and the reason is logged.
  EXPECT_EQ(Pools::Take("evil", {}), nullptr);
  EXPECT_TRUE(log.Contains("may not leave the content folder"));
}

}  // namespace
}  // namespace lumen::testing
