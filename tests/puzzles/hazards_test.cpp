// Acid, the monster plant, the eraser, lava, bombs and balloons on small scenes built in code.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/destructible/destructible_sprite.h"
#include "platform/liquid/liquid_particle.h"
#include "platform/liquid/liquid_source.h"
#include "platform/physics/physics_test_util.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "puzzles/acid.h"
#include "puzzles/balloon.h"
#include "puzzles/bomb.h"
#include "puzzles/delete_particles.h"
#include "puzzles/lava_color_picker.h"
#include "puzzles/lava_events.h"
#include "puzzles/monster_plant.h"
#include "puzzles/puzzle_fixture.h"

namespace lumen::testing {
namespace {

// Helpers for drops of a chosen tag and for plain tagged bodies. Some tests hand such objects
// straight to a handler, so the rule is checked apart from the physics; others let things fall and
// step the engine.
class HazardsTest : public PuzzleTest {
 protected:
  // A source that pours nothing by itself. With width, spread and speed at 0, a drop starts
  // exactly where the source stands and without a push, so a test can say where it is.
  LiquidSource* Source(const char* tag) {
    GameObject* go = GameObject::Create(std::string(tag) + "Tap");
    go->transform()->SetPosition({0, 20});
    auto* s = go->AddComponent<LiquidSource>();
    s->pourOnStart = false;
    s->StopPouring();
    s->particleTag = tag;
    s->lifetime = 5;
    s->width = 0;
    s->spread = 0;
    s->pouringSpeed = 0;
    return s;
  }
  // Moves the source to the point and emits one particle there, so a single source can serve drops
  // in many places.
  GameObject* Drop(LiquidSource* s, Vector2 at) {
    s->transform()->SetPosition(at);
    LiquidParticle* p = s->EmitOne();
    return p->gameObject();
  }
  GameObject* Tagged(const char* name, const char* tag) {
    GameObject* go = GameObject::Create(name);
    go->tag = tag;
    return go;
  }
};

TEST_F(HazardsTest, TheAcidHandlerCancelsOnlyWaterParticles) {
  LiquidSource* acidTap = Source("Acid");
  LiquidSource* waterTap = Source("Water");
  Acid* acid = acidTap->gameObject()->AddComponent<Acid>();
  struct Case {
    const char* what;
    GameObject* other;
    bool removed;
  };
  // The drops in the table are made before the loop starts. The loop adds a fresh acid drop per
  // case, since a case may use its drop up.
  const Case cases[] = {
      {"water particle", Drop(waterTap, {0, 0}), true},
      {"water body", Tagged("Puddle", "Water"), false},
      {"acid particle", Drop(acidTap, {1, 0}), false},
  };
  for (const Case& c : cases) {
    Ref<GameObject> drop(Drop(acidTap, {2, 0}));
    Ref<GameObject> other(c.other);
    acid->DeleteOnCollide(drop.get(), other.get());
    // Checked with no frame in between: the references must read as empty straight after the
    // handler returns.
    EXPECT_EQ(!drop, c.removed) << c.what;
    EXPECT_EQ(!other, c.removed) << c.what;
  }
}

TEST_F(HazardsTest, AnAcidObjectAndTheWaterItTouchesAreBothDestroyed) {
  GameObject* floor = Box("Pool", {0, 0}, {4, 0.5f});
  floor->tag = "Water";
  GameObject* blob = Ball("Acid", {0, 1}, 0.2f);
  auto* acid = blob->AddComponent<Acid>();
  GameObject* child = GameObject::Create("Bubble", blob->transform());
  Ref<GameObject> floorRef(floor), blobRef(blob), childRef(child);
  EXPECT_EQ(acid->particleContainer.get(), blob->transform());
  engine.StepSeconds(1);
  EXPECT_FALSE(floorRef);
  EXPECT_FALSE(blobRef);
  EXPECT_FALSE(childRef);
}

TEST_F(HazardsTest, DisablingAcidDestroysWhatItsContainerHolds) {
  GameObject* go = GameObject::Create("AcidPool");
  go->SetActive(false);
  auto* acid = go->AddComponent<Acid>();
  GameObject* other = GameObject::Create("Elsewhere");
  acid->particleContainer = other->transform();  // the scene's value is replaced when created
  go->SetActive(true);
  EXPECT_EQ(acid->particleContainer.get(), go->transform());
  Ref<GameObject> a(GameObject::Create("A", go->transform())), b(GameObject::Create("B", go->transform()));
  go->SetActive(false);
  engine.StepFrames(1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(Ref<GameObject>(go));
}

// A plant whose handler can be fed contacts by hand. plantRef turns empty once the plant's object
// is destroyed, whereas the plain plant pointer must not be used after that.
class MonsterPlantTest : public HazardsTest {
 protected:
  MonsterPlantTest() {
    GameObject* go = Box("Plant", {0, 0}, {1, 1});
    plantRef = go;
    plant = go->AddComponent<MonsterPlant>();
    plant->sprite = go->AddComponent<SpriteRenderer>();
  }
  void Touch(GameObject* other) {
    Collision2D c;
    c.gameObject = other;
    plant->OnCollisionEnter2D(c);
  }
  MonsterPlant* plant = nullptr;
  Ref<GameObject> plantRef;
};

TEST_F(MonsterPlantTest, WaterDoesNothingAndAcidWithoutAParticleStillCounts) {
  LiquidSource* waterTap = Source("Water");
  // Fifty is more than the 40 that kill the plant, so water counted by mistake would show.
  for (int i = 0; i < 50; ++i) Touch(Drop(waterTap, {5, 0}));
  EXPECT_EQ(plant->dropLetNumber, 0);
  // The count goes by the tag: this body has no particle to use up, yet it adds one.
  Touch(Tagged("AcidBlob", "Acid"));
  EXPECT_EQ(plant->dropLetNumber, 1);
}

TEST_F(MonsterPlantTest, TheFortiethAcidDropKillsThePlantAndEachDropIsUsedUp) {
  LiquidSource* acidTap = Source("Acid");
  // Gives 39 drops, one short of the limit. A used drop must be inactive with no lifetime left.
  for (int i = 1; i < 40; ++i) {
    GameObject* drop = Drop(acidTap, {5, 0});
    Touch(drop);
    auto* p = drop->GetComponent<LiquidParticle>();
    EXPECT_FALSE(p->isActive);
    EXPECT_EQ(p->lifetime, 0);
  }
  engine.StepSeconds(0.6);
  EXPECT_TRUE(plantRef);
  EXPECT_EQ(plant->sprite->color, (Color{1, 0, 0, 1}));
  Touch(Drop(acidTap, {5, 0}));
  engine.StepFrames(1);
  EXPECT_FALSE(plantRef);
  // 39 / 40 = 0.975, the share reached just before the last drop.
  EXPECT_TRUE(log.Contains("0.975"));
}

TEST_F(MonsterPlantTest, FallingAcidReachesThePlantThroughPhysics) {
  plant->totalDropletsToDetect = 3;
  LiquidSource* acidTap = Source("Acid");
  // x is -0.3, 0 and 0.3, within the plant's width, so the three drops land on it and meet the
  // lowered limit of 3.
  for (int i = 0; i < 3; ++i) Drop(acidTap, {-0.3f + 0.3f * i, 1});
  engine.StepSeconds(1);
  EXPECT_FALSE(plantRef);
}

TEST_F(HazardsTest, TheEraserTakesParticlesOutOfPlayAndLeavesOtherBodies) {
  GameObject* eraser = Box("Drain", {0, 0}, {4, 0.5f});
  eraser->AddComponent<DeleteParticles>();
  LiquidSource* tap = Source("Water");
  LiquidParticle* p = Drop(tap, {0, 0.5f})->GetComponent<LiquidParticle>();
  GameObject* stone = Ball("Stone", {1, 1}, 0.2f);
  engine.StepSeconds(0.5);
  // The particle is put out of play rather than destroyed, so its object can still be asked here,
  // and the source no longer counts it as live.
  EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_EQ(tap->liveCount(), 0);
  EXPECT_TRUE(stone->activeSelf());
}

class LavaTest : public HazardsTest {
 protected:
  // Builds the handler with room for steamCount effects but hands over just the first; the handler
  // fills the other places when it wakes. steamCount must be at least 1, since place 0 is written.
  LavaEvents* Handler(int steamCount) {
    GameObject* fx = GameObject::Create("Steam");
    fx->SetActive(false);
    auto* steam = fx->AddComponent<ParticleSystem>();
    steam->playOnAwake = false;
    steam->looping = false;
    steam->duration = 1;
    fx->SetActive(true);
    GameObject* go = GameObject::Create("LavaEvents");
    go->SetActive(false);
    auto* h = go->AddComponent<LavaEvents>();
    h->steamP.resize(static_cast<size_t>(steamCount));
    h->steamP[0] = steam;
    go->SetActive(true);
    return h;
  }
  int Playing(LavaEvents* h) const {
    int n = 0;
    for (auto& s : h->steamP) n += s && s->isPlaying();
    return n;
  }
};

TEST_F(LavaTest, OnlyLavaFirstAndThePlayersWaterSecondTurnsSolid) {
  LavaEvents* h = Handler(1);
  LiquidSource* lava = Source("Metaball_liquid");
  LiquidSource* water = Source("Water");
  LiquidSource* tagged = Source("Player");
  LiquidSource* acid = Source("Acid");
  struct Case {
    const char* what;
    GameObject* p1;
    GameObject* p2;
    bool solid;
  };
  // Order matters: the first object has to be lava and the second a particle tagged Water or
  // Player. The puddle fails because it has the tag but no particle.
  const Case cases[] = {
      {"lava on lava", Drop(lava, {0, 0}), Drop(lava, {1, 0}), false},
      {"reversed", Drop(water, {2, 0}), Drop(lava, {3, 0}), false},
      {"water body", Drop(lava, {4, 0}), Tagged("Puddle", "Water"), false},
      {"lava on acid", Drop(lava, {5, 0}), Drop(acid, {5, 1}), false},
      {"lava on water", Drop(lava, {6, 0}), Drop(water, {6, 1}), true},
      {"lava on a Player-tagged particle", Drop(lava, {7, 0}), Drop(tagged, {7, 1}), true},
  };
  for (const Case& c : cases) {
    h->OnCollideLava(c.p1, c.p2);
    for (GameObject* go : {c.p1, c.p2}) {
      auto* p = go->GetComponent<LiquidParticle>();
      if (!p) continue;
      // In the solid cases just the second particle changes; the lava stays as it was.
      const bool touched = go == c.p2 && c.solid;
      EXPECT_EQ(p->frozen(), touched) << c.what;
      EXPECT_EQ(p->highDensity(), touched) << c.what;
      EXPECT_EQ(!p->glow(), touched) << c.what;
      if (touched) {
        EXPECT_EQ(p->color, (Color{0.3f, 0.3f, 0.3f, 0.6f}));
      }
    }
  }
  // Two cases turned solid, but with a pool of one a single effect is playing.
  EXPECT_EQ(Playing(h), 1);
}

// Wired as a level wires it: the lava source's collision notice calls the handler, and water
// poured onto resting lava sets as rock where it lands instead of running through.
TEST_F(LavaTest, WaterPouredOntoLavaSetsAsRock) {
  LavaEvents* h = Handler(2);
  Box("Floor", {0, -0.2f}, {3, 0.2f});
  LiquidSource* lava = Source("Metaball_liquid");
  lava->liquid = LiquidKind::Lava;
  // The method is found by its name, so a renamed handler would make Bind fail here.
  ASSERT_TRUE(lava->onCollision.Bind(h, "OnCollideLava"));
  // Twelve drops from x -0.5 to 0.49 make a bed wider than the water poured later, which spans
  // -0.3 to 0.2.
  for (int i = 0; i < 12; ++i) Drop(lava, {-0.5f + 0.09f * i, 0.05f});
  engine.StepSeconds(0.5);
  LiquidSource* water = Source("Water");
  std::vector<LiquidParticle*> drops;
  drops.reserve(6);
  for (int i = 0; i < 6; ++i) drops.push_back(Drop(water, {-0.3f + 0.1f * i, 0.6f})->GetComponent<LiquidParticle>());
  engine.StepSeconds(1);
  int solid = 0;
  for (LiquidParticle* p : drops) solid += p->frozen();
  EXPECT_GE(solid, 4) << "water that lands on lava turns to rock";
  std::vector<Vector2> at;
  at.reserve(drops.size());
  for (LiquidParticle* p : drops) at.push_back(p->position());
  // The water is 2 seconds old at the end of this step, well under its lifetime of 5, so no grain
  // has vanished from age.
  engine.StepSeconds(1);
  for (size_t i = 0; i < drops.size(); ++i) {
    if (drops[i]->frozen()) {
      EXPECT_EQ(drops[i]->position(), at[i]) << "a rock grain stays where it set";
    }
  }
}

TEST_F(LavaTest, SteamPlaysUntilThePoolIsSpentAndEveryContactStillSolidifies) {
  LavaEvents* h = Handler(3);
  ASSERT_EQ(h->steamP.size(), 3u);
  // The places left empty were filled with effects of their own, so several can play at once in
  // different spots.
  EXPECT_NE(h->steamP[1].get(), h->steamP[0].get());
  EXPECT_NE(h->steamP[2].get(), h->steamP[1].get());
  LiquidSource* lava = Source("Metaball_liquid");
  LiquidSource* water = Source("Water");
  for (int i = 0; i < 4; ++i) {
    GameObject* hot = Drop(lava, {static_cast<float>(i), 0});
    GameObject* cold = Drop(water, {static_cast<float>(i), 1});
    h->OnCollideLava(hot, cold);
    EXPECT_TRUE(cold->GetComponent<LiquidParticle>()->frozen()) << i;
    // Four contacts on a pool of three give 1, 2, 3 and again 3 playing effects. No frame runs in
    // the loop, so none ends in between.
    EXPECT_EQ(Playing(h), std::min(i + 1, 3)) << i;
    if (i < 3) {
      EXPECT_EQ(h->steamP[static_cast<size_t>(i)]->transform()->position(), hot->transform()->position());
    }
  }
  // Longer than the effect's 1 second, so the pool is free again for the next contact.
  engine.StepSeconds(1.2);
  EXPECT_EQ(Playing(h), 0);
  h->OnCollideLava(Drop(lava, {9, 0}), Drop(water, {9, 1}));
  EXPECT_EQ(Playing(h), 1);
}

TEST_F(LavaTest, FeverModeShortensTheSolidParticlesLife) {
  LavaEvents* h = Handler(1);
  LiquidSource* lava = Source("Metaball_liquid");
  LiquidSource* water = Source("Water");
  for (bool fever : {false, true}) {
    h->feverMode = fever;
    GameObject* cold = Drop(water, {0, 1});
    auto* p = cold->GetComponent<LiquidParticle>();
    const float before = p->lifetime;
    h->OnCollideLava(Drop(lava, {0, 0}), cold);
    // Outside fever mode the lifetime stays what it was before the contact; in it the drop is left
    // with 0.2 seconds.
    EXPECT_FLOAT_EQ(p->lifetime, fever ? 0.2f : before) << fever;
  }
}

TEST_F(LavaTest, TheLavaColourFlickersThroughThePalette) {
  LiquidSource* lava = Source("Metaball_liquid");
  const Color red{1, 0.2f, 0, 1}, orange{1, 0.6f, 0, 1};
  GameObject* go = GameObject::Create("Picker");
  go->SetActive(false);
  auto* picker = go->AddComponent<LavaColorPicker>();
  picker->Colors = {red, orange};
  picker->Spawner = lava;
  go->SetActive(true);
  const Color start = lava->fillColor;
  // The colour must not change within the first 0.05 seconds, but by the first sample at 0.15
  // seconds it has to be one from the palette.
  engine.StepSeconds(0.05);
  EXPECT_EQ(lava->fillColor, start);
  bool sawRed = false, sawOrange = false;
  for (int i = 0; i < 40; ++i) {
    engine.StepSeconds(0.1);
    EXPECT_TRUE(lava->fillColor == red || lava->fillColor == orange);
    sawRed |= lava->fillColor == red;
    sawOrange |= lava->fillColor == orange;
  }
  EXPECT_TRUE(sawRed && sawOrange);
}

TEST_F(LavaTest, AnEmptyPaletteIsReportedAndLeavesTheSourceAlone) {
  LiquidSource* lava = Source("Metaball_liquid");
  GameObject* go = GameObject::Create("Picker");
  go->SetActive(false);
  auto* picker = go->AddComponent<LavaColorPicker>();
  picker->Spawner = lava;
  go->SetActive(true);
  const Color start = lava->fillColor;
  engine.StepSeconds(0.5);
  EXPECT_EQ(lava->fillColor, start);
  EXPECT_TRUE(log.Contains("LavaColorPicker.Colors"));
}

TEST_F(HazardsTest, ABombBlowsOneHoleWhereItIsAndIsGone) {
  GameObject* sandGo = GameObject::Create("Sand");
  auto* sand = sandGo->AddComponent<DestructibleSprite>();
  sand->size = {6, 4};
  // The sand reaches from y -2 to 2, so the bomb falls from 3 and goes off at the surface.
  GameObject* bombGo = Ball("Bomb", {1, 3}, 0.25f);
  auto* bomb = bombGo->AddComponent<Bomb>();
  bomb->Size = {1.5f, 1.5f};
  Ref<GameObject> bombRef(bombGo);
  engine.StepSeconds(1.5);
  EXPECT_FALSE(bombRef);
  EXPECT_TRUE(log.Contains("Sand"));
  // The hole is around where the bomb touched the top of the sand (y = 2).
  EXPECT_EQ(sand->AlphaAt({1, 1.8f}), 0);
  // One point is 3 units to the side and the next 1.5 below the surface, both outside a hole of
  // size 1.5 around the bomb.
  EXPECT_EQ(sand->AlphaAt({-2, 1.8f}), 255);
  EXPECT_EQ(sand->AlphaAt({1, 0.5f}), 255);
}

TEST_F(HazardsTest, ABalloonBurstsIntoItsContentsOnce) {
  GameObject* water = GameObject::Create("WaterBlob");
  water->SetActive(false);
  water->AddComponent<SpriteRenderer>();
  GameObject* ribbon = GameObject::Create("Ribbon");
  GameObject* balloon = Box("Balloon", {2, 1}, {0.6f, 0.6f});
  auto* b = balloon->AddComponent<Balloon>();
  b->water = water;
  b->parent = ribbon->transform();
  Ref<GameObject> balloonRef(balloon);
  Ball("Dart", {2, 2}, 0.1f);
  // Starts higher than the first dart, so it arrives later.
  Ball("Dart2", {2.1f, 2.4f}, 0.1f);
  engine.StepSeconds(1);
  EXPECT_FALSE(balloonRef);
  // The ribbon ends up under the released copy, so its parent leads to that copy.
  Transform* parent = ribbon->transform()->parent();
  ASSERT_NE(parent, nullptr);
  GameObject* copy = parent->gameObject();
  EXPECT_NE(copy, water);
  EXPECT_EQ(copy->name, "WaterBlob");
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_NEAR(copy->transform()->position().x, 2, 1e-4f);
  EXPECT_NEAR(copy->transform()->position().y, 1, 1e-4f);
}

// The rule itself, not the engine: notices that still reach the balloon before its object is
// gone release nothing more.
TEST_F(HazardsTest, ABalloonReleasesItsContentsOnceHoweverManyNoticesReachIt) {
  GameObject* water = GameObject::Create("WaterBlob");
  water->SetActive(false);
  GameObject* balloon = GameObject::Create("Balloon");
  auto* b = balloon->AddComponent<Balloon>();
  // parent stays unset here, so the release has to work without a ribbon.
  b->water = water;
  b->OnCollisionEnter2D(Collision2D{});
  b->OnCollisionEnter2D(Collision2D{});
  engine.StepFrames(1);
  int released = 0;
  for (GameObject* go : water->scene()->GetRootGameObjects())
    if (go != water && go->name == "WaterBlob") ++released;
  EXPECT_EQ(released, 1);
}

}  // namespace
}  // namespace lumen::testing
