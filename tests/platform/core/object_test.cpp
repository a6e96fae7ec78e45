/*
 * Tests the life of game objects and components: notification order, deferred destruction,
 * handles, lookups, transforms, copying and pausing. Most tests attach Probe components, which
 * write entries such as "P.Awake" to one shared journal; a test acts, steps the engine where
 * frames matter, and compares what was written. Destroy takes effect in two stages: handles and
 * lookups stop seeing the object at once, while the notifications and the actual removal wait for
 * the end of the frame. The last test covers engine systems that are added while the engine is
 * walking its list.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "probe.h"
#include "platform/core/scene.h"

namespace lumen::testing {
namespace {

using Events = std::vector<std::string>;

class ObjectTest : public EngineTest {
 protected:
  // The journal is shared by all tests in the process, so entries from an earlier one have to go
  // first.
  ObjectTest() { Journal().clear(); }
  // The flag is set after AddComponent returns, by which time Awake and OnEnable are already in
  // the journal for an active object. Tests that compare update entries pass true.
  GameObject* Make(const std::string& name, GameObject* parent = nullptr, bool recordUpdates = false) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->AddComponent<Probe>()->recordUpdates = recordUpdates;
    return go;
  }
  // Reading also empties the journal, so each comparison covers only what happened since the last
  // call.
  Events Take() {
    Events e = Journal();
    Journal().clear();
    return e;
  }
};

struct OrderCase {
  const char* name;
  std::function<void(ObjectTest&, GameObject* parent, GameObject* child)> act;
  Events expected;
};

// Each case starts from a live parent with one child (both with a Probe), journal cleared.
TEST_F(ObjectTest, NotificationOrderForASmallTree) {
  const std::vector<OrderCase> cases = {
      {"first frame starts then updates",
       [](ObjectTest& t, GameObject*, GameObject*) { t.engine.StepFrames(1); },
       {"P.Start", "C.Start", "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate"}},
      {"deactivating the parent disables children first",
       [](ObjectTest&, GameObject* p, GameObject*) { p->SetActive(false); },
       {"C.OnDisable", "P.OnDisable"}},
      {"reactivating enables top-down without a second Awake",
       [](ObjectTest&, GameObject* p, GameObject*) {
         p->SetActive(false);
         // Drops the OnDisable entries, leaving just what the reactivation causes.
         Journal().clear();
         p->SetActive(true);
       },
       {"P.OnEnable", "C.OnEnable"}},
      {"destroy waits for the end of the frame, children first",
       [](ObjectTest& t, GameObject* p, GameObject*) {
         Destroy(p);
         // The marker shows when things happen: it comes first in the expected list, so Destroy
         // itself notified nobody. No Start or Update follows either, as the objects were
         // destroyed before their first frame.
         Journal().push_back("marked");
         t.engine.StepFrames(1);
       },
       {"marked", "C.OnDisable", "P.OnDisable", "C.OnDestroy", "P.OnDestroy"}},
      {"a child of an inactive parent stays asleep",
       [](ObjectTest& t, GameObject* p, GameObject*) {
         p->SetActive(false);
         Journal().clear();
         // Created under an inactive parent, L doesn't even get Awake until P is switched on. P
         // and C were awake before, so they get only OnEnable while L gets both.
         GameObject* late = GameObject::Create("L", p->transform());
         late->AddComponent<Probe>()->recordUpdates = false;
         t.engine.StepFrames(1);
         Journal().push_back("activate");
         p->SetActive(true);
       },
       {"activate", "P.OnEnable", "C.OnEnable", "L.Awake", "L.OnEnable"}},
      {"disabling a behaviour skips its updates but not its object's",
       [](ObjectTest& t, GameObject* p, GameObject*) {
         // Uses up the Start calls, so the second frame holds nothing but updates.
         t.engine.StepFrames(1);
         Journal().clear();
         p->GetComponent<Probe>()->SetEnabled(false);
         t.engine.StepFrames(1);
       },
       {"P.OnDisable", "C.Update", "C.LateUpdate"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* p = Make("P", nullptr, true);
    GameObject* ch = Make("C", p, true);
    EXPECT_EQ(Take(), (Events{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
    // One case destroys P itself. The cleanup below goes through this handle, which then reads
    // null, where the raw pointer p would dangle.
    Ref<GameObject> alive = p;
    c.act(*this, p, ch);
    EXPECT_EQ(Take(), c.expected);
    Destroy(alive.get());
    // Completes the removal, so the next case starts with no P or C left over and its first Take
    // sees only new entries.
    engine.StepFrames(1);
    Journal().clear();
  }
}

TEST_F(ObjectTest, RefReadsNullFromDestroyOnAndObjectGoesAtFrameEnd) {
  GameObject* go = Make("A");
  Probe* probe = go->GetComponent<Probe>();
  Ref<GameObject> ref = go;
  Ref<Probe> pref = probe;
  ASSERT_TRUE(ref);
  // Taken while the object is still live, to compare with the count once the frame has removed it.
  size_t before = ObjectRegistry::LiveCount();
  Destroy(go);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(pref);
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
  // The scene still lists the object as a root although no lookup finds it any more; it leaves the
  // list at the end of the frame.
  EXPECT_EQ(Scenes().GetActiveScene()->roots().size(), 1u) << "removal is deferred";
  engine.StepFrames(1);
  EXPECT_TRUE(Scenes().GetActiveScene()->roots().empty());
  EXPECT_LT(ObjectRegistry::LiveCount(), before);
  // A new object in the old slot does not revive the old handle.
  GameObject* b = Make("B");
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Ref<GameObject>(b));
}

TEST_F(ObjectTest, DestroyedComponentGetsNoMoreUpdatesAndLeavesItsObject) {
  GameObject* go = Make("A", nullptr, true);
  engine.StepFrames(1);
  Take();
  Destroy(go->GetComponent<Probe>());
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  engine.StepFrames(1);
  // No A.Update appears, although a whole frame was stepped with the component still waiting for
  // removal.
  EXPECT_EQ(Take(), (Events{"A.OnDisable", "A.OnDestroy"}));
  EXPECT_TRUE(go->alive());
  EXPECT_EQ(go->components().size(), 1u) << "only the transform is left";
}

TEST_F(ObjectTest, DestroyDuringUpdateIsSafeForLaterBehaviours) {
  struct Killer : Behaviour {
    Ref<GameObject> victim;
    void Update() override { Destroy(victim.get()); }
  };
  GameObject* a = GameObject::Create("A");
  GameObject* b = Make("B");
  a->AddComponent<Killer>()->victim = b;
  Ref<GameObject> victim = b;
  engine.StepFrames(1);  // the killer runs before B's first update
  EXPECT_FALSE(victim);
  // The killer goes on updating with a victim that reads null, so the empty error log covers those
  // frames as well.
  engine.StepFrames(2);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ObjectTest, LookupsByNamePathAndTypeInHierarchyOrder) {
  GameObject* root = Make("Root");
  GameObject* a = Make("A", root);
  Make("A1", a);
  GameObject* b = Make("B", root);
  // Switches off B and, through it, B1, whose own flag is untouched. The lookups below differ in
  // whether they skip such objects.
  b->SetActive(false);
  Make("B1", b);
  EXPECT_EQ(root->FindChild("B"), b);
  // A path given to an object starts at its children and leaves out its own name; the scene path
  // further down starts at the root with "/Root".
  EXPECT_EQ(root->FindByPath("A/A1")->name, "A1");
  EXPECT_EQ(root->transform()->Find("B/B1")->gameObject()->name, "B1");
  EXPECT_EQ(root->FindByPath("A/nope"), nullptr);
  EXPECT_EQ(Scenes().GetActiveScene()->FindByPath("/Root/B/B1")->name, "B1");
  auto names = [](const std::vector<Probe*>& ps) {
    Events out;
    for (auto* p : ps) out.push_back(p->GetName());
    return out;
  };
  // Depth first, parent before child. The default skips the inactive branch; passing true brings
  // in B and B1.
  EXPECT_EQ(names(root->GetComponentsInChildren<Probe>()), (Events{"Root", "A", "A1"}));
  EXPECT_EQ(names(root->GetComponentsInChildren<Probe>(true)), (Events{"Root", "A", "A1", "B", "B1"}));
  EXPECT_EQ(GameObject::Find("B1"), nullptr) << "inactive objects are not found by name";
  EXPECT_EQ(GameObject::Find("A1")->name, "A1");
  EXPECT_EQ(Scenes().GetActiveScene()->Find("B1")->name, "B1");
}

TEST_F(ObjectTest, WorldTransformFollowsParents) {
  GameObject* p = GameObject::Create("P");
  p->transform()->SetLocalPosition({10, 0, 0});
  p->transform()->SetLocalEulerAngles({0, 0, 90});
  p->transform()->SetLocalScale({2, 2, 1});
  GameObject* c = GameObject::Create("C", p->transform());
  c->transform()->SetLocalPosition({1, 0, 0});
  // Scale, then rotation, then translation: local (1,0,0) doubles to (2,0,0), turns 90 degrees to
  // (0,2,0) and moves by 10 to (10,2,0).
  Vector3 w = c->transform()->position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  EXPECT_NEAR(c->transform()->rotationZ(), 90, 1e-4);
  // Setting a world position runs the parent's transform backwards: (0,0,0) less (10,0,0) is
  // (-10,0,0), turned back it is (0,10,0), and halved it gives local (0,5,0).
  c->transform()->SetPosition({0, 0, 0});
  Vector3 back = c->transform()->position();
  EXPECT_NEAR(back.x, 0, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
  // Reparenting keeps the world position by default.
  c->transform()->SetParent(nullptr);
  EXPECT_NEAR(c->transform()->localPosition().x, 0, 1e-4);
  EXPECT_EQ(c->parent(), nullptr);
}

TEST_F(ObjectTest, ReparentUnderInactiveParentDeactivates) {
  GameObject* off = Make("Off");
  off->SetActive(false);
  GameObject* c = Make("C");
  Take();
  c->transform()->SetParent(off->transform());
  EXPECT_FALSE(c->activeInHierarchy());
  // Moving under an inactive parent counts as being disabled, not destroyed, so the object stays
  // alive and gets this one notification.
  EXPECT_EQ(Take(), (Events{"C.OnDisable"}));
}

TEST_F(ObjectTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* tmpl = Make("Row");
  GameObject* label = Make("Label", tmpl);
  Probe* rowProbe = tmpl->GetComponent<Probe>();
  rowProbe->number = 7;
  rowProbe->label = "seven";
  rowProbe->other = label;        // inside the tree: remapped
  // A reference to a component inside the tree has to be remapped just like one to an object.
  rowProbe->peer = label->GetComponent<Probe>();
  label->GetComponent<Probe>()->other = outside;  // outside: kept
  tmpl->transform()->SetLocalPosition({3, 4, 0});
  Take();

  GameObject* copy = Instantiate(tmpl, outside->transform());
  ASSERT_NE(copy, nullptr);
  // The copies keep the original names and wake parent first, as objects built by hand do.
  EXPECT_EQ(Take(), (Events{"Row.Awake", "Row.OnEnable", "Label.Awake", "Label.OnEnable"}));
  Probe* cp = copy->GetComponent<Probe>();
  EXPECT_EQ(cp->number, 7);
  EXPECT_EQ(cp->label, "seven");
  GameObject* copiedLabel = copy->FindChild("Label");
  ASSERT_NE(copiedLabel, nullptr);
  EXPECT_NE(copiedLabel, label);
  EXPECT_EQ(cp->other.get(), copiedLabel);
  EXPECT_EQ(cp->peer.get(), copiedLabel->GetComponent<Probe>());
  EXPECT_EQ(copiedLabel->GetComponent<Probe>()->other.get(), outside);
  EXPECT_EQ(copy->parent(), outside);
  EXPECT_EQ(copy->transform()->localPosition(), (Vector3{3, 4, 0}));
  // The copy lives on its own.
  Destroy(tmpl);
  // Finishes removing the template. Had the copy shared any object with it, the handle check below
  // would fail.
  engine.StepFrames(1);
  EXPECT_TRUE(Ref<GameObject>(copy));
}

TEST_F(ObjectTest, ApplicationPauseReachesActiveComponents) {
  struct PauseProbe : Behaviour {
    std::vector<bool> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p); }
  };
  auto* on = GameObject::Create("On")->AddComponent<PauseProbe>();
  GameObject* offGo = GameObject::Create("Off");
  auto* off = offGo->AddComponent<PauseProbe>();
  // This component was active before, so it is the current state that decides who hears about a
  // pause.
  offGo->SetActive(false);
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  // No frame was stepped, so both notifications were delivered inside the SetApplicationPaused
  // calls.
  EXPECT_EQ(on->seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(off->seen.empty());
}

}  // namespace
}  // namespace lumen::testing

namespace lumen::testing {
namespace {
// Only its first OnInput adds systems; later calls just count, so the list doesn't grow with each
// frame.
struct Spawner : EngineSystem {
  int inputs = 0;
  void OnInput() override {
    // Enough additions to make the list reallocate while the engine walks it.
    if (inputs++ == 0)
      for (int i = 0; i < 32; ++i) Instance<Engine>::Require().AddSystem(std::make_unique<EngineSystem>());
  }
};
TEST_F(EngineTest, SystemsAddedFromAHookJoinSafely) {
  // Ownership moves to the engine with the unique_ptr; the raw pointer is kept only to read the
  // counter.
  auto* spawner = static_cast<Spawner*>(engine.AddSystem(std::make_unique<Spawner>()));
  engine.StepFrames(2);
  // Two frames must give two calls: growing the list in mid-walk may neither skip the spawner nor
  // call it twice.
  EXPECT_EQ(spawner->inputs, 2);
}
}  // namespace
}  // namespace lumen::testing
