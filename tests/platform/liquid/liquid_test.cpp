/*
 * Follows particles from a source into play, through contact notices, and out again to the pool or
 * by destruction. Most tests emit from a source, step the engine for a stretch of game time, then
 * read counts, positions or recorded notices. Particles belong to the LiquidSystem of their scene,
 * and the fixture uses the one for no particular scene. The scene tests load level files whose
 * sources name their collision handler, which PairProbe provides, and the last test draws two
 * particles.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/engine_fixture.h"
#include "platform/core/reflection.h"
#include "platform/liquid/liquid_particle.h"
#include "platform/liquid/liquid_renderer.h"
#include "platform/liquid/liquid_source.h"
#include "platform/liquid/liquid_system.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_test_util.h"

namespace lumen::testing {

/// Records the liquid collision notices it is bound to.
class PairProbe : public Behaviour {
 public:
  // Stores the tag and name as strings, so the record stays readable after the objects are
  // destroyed or reused. A null on either side is written as "null".
  void OnLiquid(GameObject* particle, GameObject* other) {
    calls.emplace_back(particle ? particle->tag : "null", other ? other->name : "null");
    if (destroyOther && other) Destroy(other);
  }
  std::vector<std::pair<std::string, std::string>> calls;
  bool destroyOther = false;
};

}  // namespace lumen::testing

namespace lumen {
using testing::PairProbe;
// The method is registered under its name because a level file can refer to a handler by text
// alone.
LUMEN_COMPONENT(PairProbe) {
  t.Base<Behaviour>();
  t.Method("OnLiquid", &PairProbe::OnLiquid);
}
}  // namespace lumen

namespace lumen::testing {
namespace {

class LiquidTest : public EngineTest {
 protected:
  // The contact lines are shared by all ContactLog objects and outlive a test, so each test has to
  // start by emptying them.
  LiquidTest() { ContactLog::Lines().clear(); }
  // The source is not turned over, so it pours along its own up direction. A lifetime of 0 keeps
  // particles in play, and a rate of 0 leaves emission to EmitOne.
  LiquidSource* Tap(Vector2 at, float rate, float lifetime, int limit) {
    GameObject* go = GameObject::Create("Tap");
    go->transform()->SetPosition(at);
    auto* s = go->AddComponent<LiquidSource>();
    s->emissionRate = rate;
    s->lifetime = lifetime;
    s->particleLimit = limit;
    return s;
  }
  LiquidSystem& system() { return LiquidSystem::For(nullptr); }
};

TEST_F(LiquidTest, PouringForAMinuteReusesPooledParticles) {
  Box("Floor", {0, -2}, {20, 0.5f});
  Tap({0, 0}, 100, 1.0f, 400);
  // With a lifetime of 1 s at 100 a second, about 100 particles are in play at once. After 10 s
  // that is steady, so the 5000 poured later must all come from the pool.
  engine.StepSeconds(10);
  const size_t createdAt10 = system().createdCount();
  const size_t objectsAt10 = ObjectRegistry::LiveCount();
  engine.StepSeconds(50);
  EXPECT_LE(system().liveCount(), 110u);  // one second of particles
  EXPECT_EQ(system().createdCount(), createdAt10);
  EXPECT_LE(createdAt10, 120u);
  // The count of all live objects must not grow either, which would show anything else left behind
  // per particle.
  EXPECT_EQ(ObjectRegistry::LiveCount(), objectsAt10);
}

TEST_F(LiquidTest, ClearingTheActiveFlagReturnsTheParticleToItsPool) {
  LiquidSource* tap = Tap({0, 0}, 0, 0, 10);
  LiquidParticle* p = tap->EmitOne();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->gameObject()->tag, "Water");
  EXPECT_NE(p->rigidbody(), nullptr);
  // Clearing the flag is all game code has to do; the particle is collected when the engine next
  // steps.
  p->isActive = false;
  engine.StepSeconds(0.02);
  EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_EQ(system().pooledCount(), 1u);
  EXPECT_EQ(tap->liveCount(), 0);
  // The pool hands out the same object again, with its flag set and its object active.
  EXPECT_EQ(tap->EmitOne(), p);
  EXPECT_TRUE(p->isActive);
  EXPECT_TRUE(p->gameObject()->activeInHierarchy());
}

TEST_F(LiquidTest, SourceStopsAtItsLimitAndPoursOnlyWhileOn) {
  LiquidSource* tap = Tap({0, 0}, 100, 0, 5);
  engine.StepSeconds(1);
  EXPECT_EQ(tap->liveCount(), 5);
  // The limit is raised first, so that in the next second StopPouring alone holds the count at 5.
  tap->particleLimit = 50;
  tap->StopPouring();
  EXPECT_FALSE(tap->IsPouring());
  engine.StepSeconds(1);
  EXPECT_EQ(tap->liveCount(), 5);
  tap->StartPouring();
  // About 20 more particles join the 5 already there.
  engine.StepSeconds(0.2);
  EXPECT_GT(tap->liveCount(), 20);
}

TEST_F(LiquidTest, ParticleEnteringATriggerIsReportedToBoth) {
  GameObject* zone = Box("Zone", {0, -1}, {2, 0.5f}, /*trigger=*/true);
  zone->AddComponent<ContactLog>();
  LiquidSource* tap = Tap({0, 0}, 0, 0, 1);
  LiquidParticle* p = tap->EmitOne();
  GameObject* other = nullptr;
  zone->GetComponent<ContactLog>()->onContact = [&](GameObject* o) { other = o; };
  engine.StepSeconds(1);
  // Compares the whole log, so a second notice for the same entry would fail as well.
  EXPECT_EQ(ContactLog::Lines(), std::vector<std::string>{"Zone<~LiquidParticle"});
  EXPECT_EQ(other, p->gameObject());
  EXPECT_TRUE(other->CompareTag("Water"));
}

TEST_F(LiquidTest, ParticleTakenOutOfPlayInANoticeTakesPartInNoMoreNotices) {
  // Two eraser zones in the same place: the particle reaches both in the same step.
  for (const char* name : {"EraserA", "EraserB"}) {
    GameObject* zone = Box(name, {0, -1}, {2, 0.5f}, /*trigger=*/true);
    zone->AddComponent<ContactLog>()->onContact = [](GameObject* other) {
      if (auto* p = other->GetComponent<LiquidParticle>()) p->isActive = false;
    };
  }
  LiquidSource* tap = Tap({0, 0}, 0, 0, 1);
  tap->pouringSpeed = 0;
  tap->EmitOne();
  engine.StepSeconds(1);
  // The first eraser clears the flag inside its own notice, and the second must then hear nothing,
  // though it was reached in the same step.
  EXPECT_EQ(ContactLog::Lines().size(), 1u);
  // The particle is in the pool once, not once per eraser.
  EXPECT_EQ(system().pooledCount(), 1u);
}

TEST_F(LiquidTest, GameCodeCanPushMoveDeactivateAndDestroyAParticle) {
  Physics2D::SetGravity({0, 0});
  LiquidSource* tap = Tap({0, 0}, 0, 0, 10);
  tap->pouringSpeed = 0;
  LiquidParticle* p = tap->EmitOne();
  p->rigidbody()->AddForce({1, 0}, ForceMode2D::Impulse);
  engine.StepSeconds(0.5);
  EXPECT_GT(p->transform()->position().x, 0.5f);
  // Moved through its transform while out of play, as a tunnel does.
  p->gameObject()->SetActive(false);
  // The position is written while the particle is inactive, so it must be taken over when the
  // object becomes active again and not be overwritten by the old one.
  p->transform()->SetPosition({5, 5});
  p->gameObject()->SetActive(true);
  engine.StepSeconds(0.02);
  EXPECT_NEAR(p->transform()->position().y, 5.0f, 0.01f);
  Destroy(p->gameObject());
  engine.StepSeconds(0.1);
  // Destroying the object, unlike clearing the flag, must also take the particle off the books of
  // both the system and its source.
  EXPECT_EQ(system().liveCount(), 0u);
  EXPECT_EQ(tap->liveCount(), 0);
}

TEST_F(LiquidTest, FrozenDenseParticleStaysWhereItIs) {
  LiquidSource* tap = Tap({0, 0}, 0, 0, 10);
  LiquidParticle* p = tap->EmitOne();
  p->SetHighDensity();
  p->Freeze();
  p->RemoveGlow();
  engine.StepSeconds(1);
  // Gravity is left on in this test, so a particle that was not frozen would have fallen.
  EXPECT_NEAR(p->transform()->position().y, 0.0f, 1e-3f);
  EXPECT_TRUE(p->frozen());
  EXPECT_FALSE(p->glow());
}

TEST_F(LiquidTest, ADenseParticleWeighsTenTimesAPlainOne) {
  Physics2D::SetGravity({0, 0});
  LiquidSource* tap = Tap({0, 0}, 0, 0, 10);
  tap->pouringSpeed = 0;
  LiquidParticle* plain = tap->EmitOne();
  LiquidParticle* dense = tap->EmitOne();
  // Moves the dense particle well away, so the two do not push each other apart and spoil the
  // speeds.
  dense->transform()->SetPosition({3, 0});
  dense->SetHighDensity();
  engine.StepSeconds(0.02);
  plain->rigidbody()->AddForce({1, 0}, ForceMode2D::Impulse);
  dense->rigidbody()->AddForce({1, 0}, ForceMode2D::Impulse);
  // The same impulse gives a speed of impulse / mass, so the ratio of speeds is the ratio of
  // masses. They are read before another step can change them.
  const float vPlain = plain->velocity().x, vDense = dense->velocity().x;
  ASSERT_GT(vDense, 0);
  EXPECT_NEAR(vPlain / vDense, 10.0f, 0.01f);
}

TEST_F(LiquidTest, LifetimeRunsOutInGameTime) {
  LiquidSource* tap = Tap({0, 0}, 0, 0.5f, 10);
  LiquidParticle* p = tap->EmitOne();
  // At 0.4 s the lifetime of 0.5 s is not over; at 0.6 s it is.
  engine.StepSeconds(0.4);
  EXPECT_TRUE(p->gameObject()->activeSelf());
  engine.StepSeconds(0.2);
  EXPECT_FALSE(p->gameObject()->activeSelf());
}

TEST_F(LiquidTest, CollisionNoticeReachesTheHandlerBoundInTheLevelFile) {
  engine.scenes().RegisterScene("Level", std::string(LUMEN_FIXTURES_DIR) + "/levels/liquid_handler.json");
  ASSERT_TRUE(engine.scenes().LoadMainScene("Level"));
  auto* probe = GameObject::Find("Handler")->GetComponent<PairProbe>();
  // The floor is among the objects reported to the probe, so it must not be destroyed on contact.
  probe->destroyOther = false;
  engine.StepSeconds(1.5);
  ASSERT_FALSE(probe->calls.empty());
  // (particle, other): the floor, or another particle of the stream.
  EXPECT_NE(std::find(probe->calls.begin(), probe->calls.end(), std::pair<std::string, std::string>{"Acid", "Floor"}),
            probe->calls.end());
  for (const auto& [particleTag, other] : probe->calls) EXPECT_EQ(particleTag, "Acid");
}

TEST_F(LiquidTest, ParticlesUnloadWithTheirSceneAndALaterSceneStartsAfresh) {
  // A main scene without liquid, so that the level can be loaded beside it and taken away again.
  engine.scenes().RegisterScene("Main", [](Scene&) { GameObject::Create("Keeper"); });
  engine.scenes().RegisterScene("Level", std::string(LUMEN_FIXTURES_DIR) + "/levels/liquid_handler.json");
  ASSERT_TRUE(engine.scenes().LoadMainScene("Main"));
  engine.scenes().LoadSceneAsync("Level");
  engine.StepSeconds(1);
  Scene* level = engine.scenes().GetSceneByName("Level");
  ASSERT_NE(level, nullptr);
  EXPECT_GT(LiquidSystem::For(level).liveCount(), 0u);
  engine.scenes().UnloadSceneAsync("Level");
  engine.StepSeconds(0.5);
  EXPECT_EQ(engine.scenes().GetSceneByName("Level"), nullptr);
  // Looks at all systems that still exist, since the one for the level can no longer be asked for
  // through its scene.
  for (LiquidSystem* s : LiquidSystem::All()) EXPECT_EQ(s->liveCount(), 0u);
  engine.scenes().LoadSceneAsync("Level");
  engine.StepSeconds(1);
  // The scene is looked up again because the earlier pointer belonged to the unloaded one.
  EXPECT_GT(LiquidSystem::For(engine.scenes().GetSceneByName("Level")).liveCount(), 0u);
}

TEST_F(LiquidTest, ABindingToAnUnknownHandlerFailsTheFileWithItsPath) {
  engine.scenes().RegisterScene("Bad", std::string(LUMEN_FIXTURES_DIR) + "/levels/liquid_bad_handler.json");
  // A handler name that cannot be found makes the load fail, and the log must name both the
  // object's path and the missing handler.
  EXPECT_FALSE(engine.scenes().LoadMainScene("Bad"));
  EXPECT_TRUE(log.Contains("/Level/Tap"));
  EXPECT_TRUE(log.Contains("NoSuchHandler"));
}

TEST_F(LiquidTest, NearbyParticlesDrawAsOneSurfaceInTheirColour) {
  Physics2D::SetGravity({0, 0});
  LiquidSource* tap = Tap({0, 0}, 0, 0, 10);
  tap->fillColor = {1, 0, 0, 1};
  tap->pouringSpeed = 0;
  tap->spread = 0;
  tap->width = 0;
  // Speed, spread and width are 0, so both particles start at the source; moving them puts their
  // centres 0.12 units, or 12 px, apart.
  tap->EmitOne()->rigidbody()->MovePosition({-0.06f, 0});
  tap->EmitOne()->rigidbody()->MovePosition({0.06f, 0});
  LiquidRenderer r;
  PixelImage img;
  r.Draw(system(), Rect{-1, -1, 2, 2}, 100, img);
  ASSERT_EQ(img.width, 200);
  // World (0, 0) falls on pixel 100, since the picture starts at −1 with 100 px per unit. This
  // point is 6 px from either centre and must still be solid, in the pure fill colour.
  const uint8_t* mid = img.At(100, 100);  // between the two particles
  EXPECT_EQ(mid[3], 255);
  EXPECT_EQ(mid[0], 255);
  EXPECT_EQ(mid[1], 0);
  EXPECT_EQ(img.Alpha(100, 20), 0);  // far above
}

}  // namespace
}  // namespace lumen::testing
