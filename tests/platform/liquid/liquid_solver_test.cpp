// The liquid as levels use it: flow, walls, bodies in water, notices and the pair rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/core/engine_fixture.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/destructible/destructible_sprite.h"
#include "platform/liquid/liquid_particle.h"
#include "platform/liquid/liquid_source.h"
#include "platform/liquid/liquid_system.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_test_util.h"

namespace lumen::testing {

/// Counts the particle notices its object hears, by particle.
class TouchCounter : public Behaviour, public ContactListener {
 public:
  // Counts by slot and serial together, since a later particle may take over a slot that has
  // become free.
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++heard[{c.particle.slot, c.particle.serial}];
    // The handle must be set and, while the notice runs, resolve to the very particle on the
    // object that the notice names.
    if (!c.particle || LiquidSystem::For(nullptr).Resolve(c.particle) != c.gameObject->GetComponent<LiquidParticle>())
      ++badHandles;
    if (c.gameObject->tag != "Water") ++wrongTag;
  }
  std::map<std::pair<uint32_t, uint32_t>, int> heard;
  int badHandles = 0, wrongTag = 0;
};

/// Pair rules of the kind levels bind: acid eats water, lava turns water to steam.
class LiquidRules : public Behaviour {
 public:
  // A bound handler is called with the particle and whatever it touched, walls and other drops
  // included. The checks let through water particles alone, so acid does not eat the tank or
  // itself.
  void AcidOnWater(GameObject* drop, GameObject* other) {
    if (!other->GetComponent<LiquidParticle>() || !other->CompareTag("Water")) return;
    Destroy(drop);
    Destroy(other);
    ++eaten;
  }
  // Here the water carries the tag "Player". Both particles go straight back to the system with
  // Recycle, where AcidOnWater destroys their objects, so the two rules cover both ways of leaving
  // play.
  void LavaOnWater(GameObject* lava, GameObject* other) {
    auto* water = other->GetComponent<LiquidParticle>();
    if (!water || !other->CompareTag("Player") || !lava->CompareTag("Metaball_liquid")) return;
    LiquidSystem::For(nullptr).Recycle(water);
    LiquidSystem::For(nullptr).Recycle(lava->GetComponent<LiquidParticle>());
    ++steam;
  }
  int eaten = 0, steam = 0;
};

}  // namespace lumen::testing

namespace lumen {
using testing::LiquidRules;
using testing::TouchCounter;
LUMEN_COMPONENT(TouchCounter) { t.Base<Behaviour>(); }
LUMEN_COMPONENT(LiquidRules) { t.Base<Behaviour>(); }
// Registers the handlers under their names, which is how onCollision.Bind finds them from a string
// such as "AcidOnWater".
LUMEN_PAIR_HANDLER(LiquidRules, AcidOnWater);
LUMEN_PAIR_HANDLER(LiquidRules, LavaOnWater);
}  // namespace lumen

namespace lumen::testing {
namespace {

// The points form an open line, not a closed loop: the four-point tanks below have two sides and a
// floor but no lid, so liquid can be poured in.
void Walls(const std::vector<Vector2>& pts) { GameObject::Create("Walls")->AddComponent<EdgeCollider2D>()->points = pts; }

class LiquidFlowTest : public EngineTest {
 protected:
  // A lifetime of 0 means that particles do not expire, so the tests can compare live counts with
  // the limit. A rate of 0 gives a source that pours nothing by itself and is used through
  // EmitOne.
  LiquidSource* Tap(Vector2 at, float rate, int limit, const char* tag = "Water") {
    GameObject* go = GameObject::Create("Tap");
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles({0, 0, 180});  // pours down
    auto* s = go->AddComponent<LiquidSource>();
    s->emissionRate = rate;
    s->lifetime = 0;
    s->particleLimit = limit;
    s->pouringSpeed = 1;
    s->particleTag = tag;
    return s;
  }
  LiquidSystem& system() { return LiquidSystem::For(nullptr); }
  std::vector<Vector2> Positions() {
    std::vector<Vector2> out;
    system().ForEachParticle([&](const LiquidSystem::ParticleView& p) { out.push_back(p.position); });
    return out;
  }
  // The height under which `share` of the particles on one side lie: the surface there.
  float Surface(bool left, float share = 0.9f) {
    std::vector<float> ys;
    for (Vector2 p : Positions())
      if ((p.x < 0) == left) ys.push_back(p.y);
    if (ys.empty()) return 0;
    std::sort(ys.begin(), ys.end());
    // Taking a share of the sorted heights rather than the maximum keeps a few splashing drops
    // from setting the surface. With 450 particles and a share of 0.9 the index is 404, so 45
    // particles may lie higher.
    return ys[static_cast<size_t>(share * (ys.size() - 1))];
  }
};

TEST_F(LiquidFlowTest, WaterPouredIntoOneArmOfAUTubeLevelsOutInBoth) {
  Walls({{-2, 6}, {-2, 0}, {2, 0}, {2, 6}});
  Box("Divider", {0, 3.6f}, {0.1f, 5});  // from 1.1 up: the arms meet below it
  Tap({-1, 5}, 200, 900);
  // Pouring 900 particles at 200 a second takes 4.5 s; the rest of the time lets the two arms
  // level out.
  engine.StepSeconds(14);
  ASSERT_EQ(system().liveCount(), 900u);
  const float left = Surface(true), right = Surface(false);
  EXPECT_GT(right, 1.3f) << "the water rose in the other arm, above the opening";
  EXPECT_NEAR(left, right, 0.25f);
}

// The builder is a plain function pointer, so the lambdas in the table cannot capture anything.
// The name becomes the last part of the test's name.
struct ThinWall {
  const char* name;
  void (*build)();
};
const ThinWall kThinWalls[] = {
    {"Box", [] { Box("Wall", {0, 6}, {0.1f, 12}); }},
    {"Edge", [] { Walls({{0, 0}, {0, 12}}); }},
    {"Sand", [] {
       GameObject* go = GameObject::Create("Sand");
       go->transform()->SetPosition({0, 6});
       auto* s = go->AddComponent<DestructibleSprite>();
       s->size = {0.1f, 12};
       // At this scale the sand wall is 4 pixels thick and 480 high.
       s->pixelsPerUnit = 40;
     }},
};

class ThinWallTest : public LiquidFlowTest, public ::testing::WithParamInterface<ThinWall> {};

TEST_P(ThinWallTest, HoldsTwoThousandParticlesPouredFromAHeight) {
  Walls({{-5, 12}, {-5, 0}, {5, 0}, {5, 12}});
  GetParam().build();  // as high as the tank: only a particle through it reaches the right
  // The 2000 particles are out after 5 s, so the wall is watched both under the falling stream and
  // under the resting load.
  LiquidSource* tap = Tap({-2.5f, 10}, 400, 2000);
  tap->width = 2;
  tap->pouringSpeed = 4;
  int leaked = 0;
  // Looks once a second instead of just at the end, so a particle seen on the right counts even if
  // it later comes back.
  for (int s = 0; s < 10; ++s) {
    engine.StepSeconds(1);
    for (Vector2 p : Positions()) leaked += p.x > 0;
  }
  EXPECT_EQ(system().liveCount(), 2000u);
  EXPECT_EQ(leaked, 0);
  // Shows that the wall really had a column of liquid to hold.
  EXPECT_GT(Surface(true), 2.0f);
}
INSTANTIATE_TEST_SUITE_P(Walls, ThinWallTest, ::testing::ValuesIn(kThinWalls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LiquidFlowTest, AStoneSinksAndALightBodyFloats) {
  Walls({{-2, 8}, {-2, 0}, {2, 0}, {2, 8}});
  Tap({0, 6}, 400, 1400)->width = 3.5f;
  engine.StepSeconds(6);
  const float surface = Surface(true, 0.95f);
  ASSERT_GT(surface, 2.0f);
  // Box2D densities: water weighs 1 kg per square metre; a unit is four metres.
  auto body = [](const char* name, Vector2 at, float density) {
    GameObject* go = Ball(name, at, 0.25f);
    // Mass is density times area: the radius of 0.25 units is 1 m, so the area is π × 1². The
    // stone gets about 12.6 kg and the cork about 0.79 kg, four times and a quarter of the water
    // they displace.
    go->GetComponent<Rigidbody2D>()->mass = density * 3.14159f * 1.0f;  // a 1 m radius disc
    return go;
  };
  // The bodies fall in on opposite sides, 2 units apart, so that neither holds the other up or
  // down.
  GameObject* stone = body("Stone", {-1, surface + 1.5f}, 4.0f);
  GameObject* cork = body("Cork", {1, surface + 1.5f}, 0.25f);
  engine.StepSeconds(6);
  EXPECT_LT(stone->transform()->position().y, 1.0f);
  // The cork may bob within a band around the surface; the upper bound also catches one that the
  // water throws out.
  EXPECT_GT(cork->transform()->position().y, surface - 0.5f);
  EXPECT_LT(cork->transform()->position().y, surface + 0.8f);
}

TEST_F(LiquidFlowTest, ATreeUnderATapHearsEachParticleOncePerTouch) {
  Walls({{-4, 8}, {-4, 0}, {4, 0}, {4, 8}});
  GameObject* tree = Box("Tree", {0, 2}, {1.5f, 0.4f});
  auto* counter = tree->AddComponent<TouchCounter>();
  Tap({0, 4}, 40, 120);
  engine.StepSeconds(6);
  // The loop below would pass on an empty map, so enough different particles must have been heard
  // first.
  ASSERT_GT(counter->heard.size(), 50u);
  for (const auto& [h, n] : counter->heard) EXPECT_EQ(n, 1) << "particle " << h.first << " heard " << n << " times";
  EXPECT_EQ(counter->badHandles, 0);
  EXPECT_EQ(counter->wrongTag, 0);
}

TEST_F(LiquidFlowTest, AParticleThatLeavesAndComesBackIsHeardAgain) {
  Physics2D::SetGravity({0, 0});
  GameObject* tree = Box("Tree", {0, 0}, {1, 1});
  auto* counter = tree->AddComponent<TouchCounter>();
  LiquidSource* tap = Tap({0, 2}, 0, 1);
  LiquidParticle* p = tap->EmitOne();
  // Without gravity, 0.5 s at 3 units a second is 1.5 units: from y = 2 down to the box's top at
  // 0.5, then away again. Each round is therefore one touch and one clear separation.
  for (int bounce = 0; bounce < 3; ++bounce) {
    p->rigidbody()->SetVelocity({0, -3});
    engine.StepSeconds(0.5);
    p->rigidbody()->SetVelocity({0, 3});
    engine.StepSeconds(0.5);
  }
  // The particle stays in play throughout, so its slot and serial do not change and all three
  // touches fall under one key.
  ASSERT_EQ(counter->heard.size(), 1u);
  EXPECT_EQ(counter->heard.begin()->second, 3);
}

TEST_F(LiquidFlowTest, AParticleInAPoolHearsEachNeighbourOnceNotEveryStep) {
  Walls({{-2, 8}, {-2, 0}, {2, 0}, {2, 8}});
  auto* rules = GameObject::Create("Rules")->AddComponent<LiquidRules>();
  LiquidSource* pool = Tap({0, 2}, 400, 300, "Player");
  pool->width = 3.5f;
  engine.StepSeconds(3);
  LiquidSource* lava = Tap({0, 0.3f}, 0, 1, "Metaball_liquid");
  lava->liquid = LiquidKind::Lava;
  lava->pouringSpeed = 0;
  lava->particleRadius = 0.1f;  // a big drop: more neighbours touch it than a particle remembers
  int heard = 0;
  lava->onCollision.AddListener([&](GameObject*, GameObject*) { ++heard; });
  lava->EmitOne();  // inside the pool, crowded by neighbours; nothing is taken out of play
  // The first tenth of a second collects the notices for the neighbours the drop is born among;
  // what follows is measured against that count.
  engine.StepSeconds(0.1f);
  const int first = heard;
  EXPECT_GT(first, 0);
  engine.StepSeconds(1);
  EXPECT_LT(heard - first, 20) << "a resting crowd is not announced again every step";
  // LavaOnWater would accept these tags, but it is not bound to this source, so it must not have
  // run.
  EXPECT_EQ(rules->steam, 0);
}

TEST_F(LiquidFlowTest, AcidPouredOnWaterDestroysBothOnContact) {
  Walls({{-2, 8}, {-2, 0}, {2, 0}, {2, 8}});
  auto* rules = GameObject::Create("Rules")->AddComponent<LiquidRules>();
  LiquidSource* water = Tap({0, 3}, 300, 300);
  water->width = 3;
  engine.StepSeconds(3);
  // With the tap shut no new water can replace what the acid eats, and the count at the end is
  // exact.
  water->StopPouring();
  LiquidSource* acid = Tap({0, 5}, 50, 60, "Acid");
  ASSERT_TRUE(acid->onCollision.Bind(rules, "AcidOnWater"));
  // At 50 a second, 1.2 s yields the 60 drops of the limit. Shutting the tap then keeps it from
  // replacing spent drops.
  engine.StepSeconds(1.2f);
  acid->StopPouring();
  engine.StepSeconds(3);
  // One drop eats one water particle, never two: 300 − 60 leaves 240.
  EXPECT_EQ(rules->eaten, 60);
  EXPECT_EQ(system().CountInRegion({-2, 0, 4, 8}, "Acid"), 0);
  EXPECT_EQ(system().CountInRegion({-2, 0, 4, 8}, "Water"), 240);
}

TEST_F(LiquidFlowTest, LavaAndWaterMakeSteamUntilThePoolIsSpent) {
  Walls({{-2, 8}, {-2, 0}, {2, 0}, {2, 8}});
  auto* rules = GameObject::Create("Rules")->AddComponent<LiquidRules>();
  LiquidSource* water = Tap({0, 3}, 300, 150, "Player");
  water->width = 3;
  engine.StepSeconds(2);
  water->StopPouring();
  // Up to 400 lava particles meet 150 of water, so the water runs out first and plenty of lava is
  // left over.
  LiquidSource* lava = Tap({0, 6}, 60, 400, "Metaball_liquid");
  lava->liquid = LiquidKind::Lava;
  lava->width = 2;
  ASSERT_TRUE(lava->onCollision.Bind(rules, "LavaOnWater"));
  engine.StepSeconds(8);
  EXPECT_EQ(rules->steam, 150);
  EXPECT_EQ(system().CountInRegion({-2, 0, 4, 8}, "Player"), 0);
  // More lava touching lava or the walls must not count as steam.
  const int steamThen = rules->steam;
  engine.StepSeconds(2);
  EXPECT_EQ(rules->steam, steamThen);
  EXPECT_GT(system().CountInRegion({-2, 0, 4, 8}, "Metaball_liquid"), 100);
}

TEST_F(LiquidFlowTest, AnUnknownLiquidKindFromAFileFlowsAsWater) {
  Walls({{-2, 8}, {-2, 0}, {2, 0}, {2, 8}});
  LiquidSource* tap = Tap({0, 3}, 200, 100);
  // Stands for a number in a level file that matches no kind; the particles must still flow and
  // stay in the tank.
  tap->liquid = static_cast<LiquidKind>(7);
  engine.StepSeconds(2);
  EXPECT_EQ(system().CountInRegion({-2, 0, 4, 8}), 100);
}

TEST_F(LiquidFlowTest, RegionsAreCountedRecycledAndRecoloured) {
  Walls({{-2, 8}, {-2, 0}, {2, 0}, {2, 8}});
  Tap({-1, 3}, 200, 200)->width = 0.5f;
  engine.StepSeconds(3);
  const Rect all{-2, 0, 4, 8}, left{-2, 0, 2, 8};
  const int inLeft = system().CountInRegion(left);
  // Both halves must hold some liquid, or a region call that ignored its rectangle could pass.
  ASSERT_GT(inLeft, 0);
  ASSERT_LT(inLeft, 200);
  EXPECT_EQ(system().CountInRegion(all), 200);
  EXPECT_EQ(system().CountInRegion(all, "Acid"), 0);
  EXPECT_EQ(system().RecolorInRegion(left, {1, 0, 0, 1}), inLeft);
  int red = 0;
  system().ForEachParticle([&](const LiquidSystem::ParticleView& p) { red += p.color.r == 1 && p.color.g == 0; });
  EXPECT_EQ(red, inLeft);
  EXPECT_EQ(system().RecycleInRegion(left), inLeft);
  EXPECT_EQ(system().CountInRegion(all), 200 - inLeft);
  // Nothing expires here, so the pool holds exactly the particles just recycled.
  EXPECT_EQ(system().pooledCount(), static_cast<size_t>(inLeft));
}

TEST_F(LiquidFlowTest, AHandleGoesStaleWhenItsParticleLeavesPlay) {
  LiquidSource* tap = Tap({0, 2}, 0, 5);
  LiquidParticle* p = tap->EmitOne();
  const ParticleHandle h = p->handle();
  ASSERT_TRUE(h);
  EXPECT_EQ(system().Resolve(h), p);
  EXPECT_EQ(system().Position(h), p->position());
  system().Recycle(p);
  EXPECT_EQ(system().Resolve(h), nullptr);
  // The object lives on in the pool, but out of play it has no valid handle to give out.
  EXPECT_FALSE(p->handle());
  LiquidParticle* again = tap->EmitOne();  // the same object, and likely the same slot
  EXPECT_EQ(again, p);
  // The old handle must stay stale even though its object is in play again, or code that kept it
  // would act on a different particle.
  EXPECT_EQ(system().Resolve(h), nullptr);
  EXPECT_EQ(system().Resolve(again->handle()), again);
}

// The same seed, the same level, the same positions.
std::vector<Vector2> RunSeeded(uint64_t seed) {
  Log::SetConsole(false);
  // Each run has an engine of its own, so nothing carries over from the run before. The seed is
  // set before anything is created in it.
  Engine engine;
  Random::InitState(seed);
  GameObject::Create("Walls")->AddComponent<EdgeCollider2D>()->points = {{-2, 8}, {-2, 0}, {2, 0}, {2, 8}};
  Box("Shelf", {-0.5f, 2}, {1.5f, 0.2f});
  GameObject* go = GameObject::Create("Tap");
  go->transform()->SetPosition({-0.5f, 6});
  go->transform()->SetEulerAngles({0, 0, 180});
  auto* s = go->AddComponent<LiquidSource>();
  s->emissionRate = 100;
  s->spread = 20;
  s->particleLimit = 500;
  s->lifetime = 0;
  // This is 12 s of game time: 5 s to pour all 500 particles past the shelf, then 7 s of settling.
  for (int i = 0; i < 600; ++i) engine.Step(0.02);
  std::vector<Vector2> out;
  LiquidSystem::For(nullptr).ForEachParticle([&](const LiquidSystem::ParticleView& p) { out.push_back(p.position); });
  return out;
}

TEST(LiquidDeterminism, TheSameSeedGivesTheSamePositionsAfter600Steps) {
  const std::vector<Vector2> a = RunSeeded(42), b = RunSeeded(42), c = RunSeeded(43);
  ASSERT_EQ(a.size(), 500u);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    // Compared exactly, without a tolerance, and in the order of the walk: a run must repeat to
    // the last bit.
    ASSERT_EQ(a[i].x, b[i].x) << i;
    ASSERT_EQ(a[i].y, b[i].y) << i;
  }
  bool differs = c.size() != a.size();
  // A different count is already a difference; otherwise the loop stays within the shorter list
  // and stops at the first position that differs.
  for (size_t i = 0; i < std::min(a.size(), c.size()) && !differs; ++i) differs = a[i].x != c[i].x || a[i].y != c[i].y;
  EXPECT_TRUE(differs) << "another seed pours another way";
}

}  // namespace
}  // namespace lumen::testing
