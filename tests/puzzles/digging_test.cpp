// The dig tool, its dust and the dig sound on a small sand field built in code.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/destructible/destructible_sprite.h"
#include "platform/interaction/event_system.h"
#include "platform/input/pointer_input.h"
#include "platform/pool/object_pool.h"
#include "platform/pool/pooled_effect.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "puzzles/dig_particle.h"
#include "puzzles/dig_particle_spawner.h"
#include "puzzles/drag_to_stamp.h"
#include "puzzles/sand_scroller.h"
#include "services/sound_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

// Builds a 6 by 6 sand field around the origin with a camera, a scroller and the dig tool, and
// turns world points into pointer events. Field must run before the pointer helpers, since they
// convert through cam.
class DiggingTest : public GameFixture {
 protected:
  void Field(bool testing) {
    GameObject* camGo = GameObject::Create("LevelCamera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 0, -10});
    cam = camGo->AddComponent<Camera>();
    // Half the visible height, so 10 world units fit from bottom to top and the field's 6 are in
    // view.
    cam->orthographicSize = 5;

    GameObject* sandGo = GameObject::Create("Sand");
    sand = sandGo->AddComponent<DestructibleSprite>();
    sand->size = {6, 6};

    GameObject* low = GameObject::Create("Low");
    GameObject* high = GameObject::Create("High");
    high->transform()->SetPosition({0, 4, 0});
    GameObject* barGo = GameObject::Create("ScrollBar");
    barGo->ReplaceTransform<RectTransform>();
    bar = barGo->AddComponent<Scrollbar>();

    GameObject* sc = GameObject::Create("Scroller");
    // Kept inactive while its fields are set, so the scroller wakes with its bar, camera and end
    // points in place.
    sc->SetActive(false);
    scroller = sc->AddComponent<SandScroller>();
    scroller->scrollBar = bar;
    scroller->camera = camGo->transform();
    scroller->MinPosition = low->transform();
    scroller->MaxPosition = high->transform();
    scroller->isTesting = testing;
    sc->SetActive(true);

    tool = GameObject::Create("Dig")->AddComponent<DragToStamp>();
    tool->Size = {0.4f, 0.4f};
    Frames(1);
  }
  // Converted at the moment of the call, so a world point still maps to the right pixel after the
  // camera has moved.
  Vector2 ScreenOf(Vector2 world) const { return cam->WorldToScreenPoint({world.x, world.y, 0}).xy(); }
  void Press(Vector2 world) {
    PointerInput::QueuePointer({0, PointerAction::Down, ScreenOf(world)});
    Frames(1);
  }
  void MoveTo(Vector2 world) {
    PointerInput::QueuePointer({0, PointerAction::Move, ScreenOf(world)});
    Frames(1);
  }
  void Release(Vector2 world) {
    PointerInput::QueuePointer({0, PointerAction::Up, ScreenOf(world)});
    Frames(1);
  }
  // Eight moves cover the path; over 2 units that is 0.25 a step, less than the tool's width of
  // 0.4.
  void Stroke(Vector2 from, Vector2 to) {
    Press(from);
    for (int i = 1; i <= 8; ++i) MoveTo(from + (to - from) * (i / 8.0f));
    Release(to);
  }
  bool Cut(Vector2 at) { return sand->AlphaAt(at) == 0; }

  Camera* cam = nullptr;
  DestructibleSprite* sand = nullptr;
  Scrollbar* bar = nullptr;
  SandScroller* scroller = nullptr;
  DragToStamp* tool = nullptr;
};

TEST_F(DiggingTest, DraggingCutsNothingUntilTheMapViewHasEnded) {
  Field(false);
  // This stroke comes while the map view is still running and must leave the sand whole. The same
  // stroke is repeated below once the view has ended, which may take up to 6 seconds.
  Stroke({-1, -1}, {1, -1});
  EXPECT_FALSE(Cut({0, -1}));
  EXPECT_FALSE(scroller->isMapViewed);
  ASSERT_TRUE(WaitUntil([&] { return scroller->isMapViewed; }, 6));
  Stroke({-1, -1}, {1, -1});
  EXPECT_TRUE(Cut({0, -1}));
  EXPECT_TRUE(Cut({-0.5f, -1}));
  EXPECT_FALSE(Cut({0, 1}));
}

TEST_F(DiggingTest, WithTestingSetTheToolDigsAtOnce) {
  Field(true);
  EXPECT_TRUE(scroller->isMapViewed);
  Stroke({-1, 0}, {1, 0});
  EXPECT_TRUE(Cut({0, 0}));
}

TEST_F(DiggingTest, HoldingStillCutsOneDotAndReleaseForgetsThePoint) {
  Field(true);
  Press({0, 0});
  Frames(5);
  EXPECT_TRUE(Cut({0, 0}));
  EXPECT_FALSE(Cut({0.4f, 0}));
  EXPECT_TRUE(tool->isDown);
  EXPECT_EQ(tool->lastPosition.xy(), tool->position.xy());
  Release({0, 0});
  EXPECT_EQ(tool->lastPosition, Vector3{});
  EXPECT_FALSE(tool->isDown);
  // A new press elsewhere starts a new path instead of joining the old point.
  Press({2, 2});
  EXPECT_TRUE(Cut({2, 2}));
  // (1, 1) lies halfway between the old dot and the new one, so it would be cut if the two were
  // joined.
  EXPECT_FALSE(Cut({1, 1}));
}

TEST_F(DiggingTest, ASelectedWidgetStopsDiggingUnlessItIsNamedCollider) {
  Field(true);
  GameObject* button = GameObject::Create("Button");
  GameObject* collider = GameObject::Create("Collider");
  const std::pair<GameObject*, bool> cases[] = {{button, false}, {collider, true}};
  float x = -2;
  for (auto [selected, cuts] : cases) {
    Press({x, 0});
    // Selected after the press, so the press may still leave a dot at y 0; the checks look further
    // up.
    Instance<EventSystem>::TryGet()->SetSelectedGameObject(selected);
    MoveTo({x, 1.5f});
    EXPECT_EQ(Cut({x, 1.5f}), cuts) << selected->name;
    // Halfway along the move and out of reach of a dot at either end, so a cut here shows that the
    // tool fills the path between two points.
    EXPECT_EQ(Cut({x, 0.75f}), cuts) << selected->name;
    Release({x, 1.5f});
    // The next case digs 2 units to the right, in sand the first case has not touched.
    x += 2;
  }
}

TEST_F(DiggingTest, FirstModeStampsOnlyTheTopSpriteUnderThePointer) {
  Field(true);
  GameObject* topGo = GameObject::Create("Top");
  // At z -1 this sprite is nearer to the camera, which stands at z -10, than the sand at z 0.
  topGo->transform()->SetPosition({0, 0, -1});
  auto* top = topGo->AddComponent<DestructibleSprite>();
  top->size = {2, 2};
  tool->Hit = DragToStamp::HitType::First;
  tool->Size = {0.5f, 0.5f};
  Frames(1);
  Press({0, 0});
  Release({0, 0});
  EXPECT_EQ(top->AlphaAt({0, 0}), 0);
  EXPECT_EQ(sand->AlphaAt({0, 0}), 255);
}

TEST_F(DiggingTest, TheDigSoundRunsUntilTheLastDustEffectHasGone) {
  ASSERT_TRUE(Boot());
  GameObject* dust = GameObject::Create("Dust");
  dust->SetActive(false);
  dust->AddComponent<DigParticle>();
  auto* life = dust->AddComponent<PooledEffect>();
  life->duration = 0.1f;
  GameObject* poolGo = GameObject::Create("DustPool");
  poolGo->SetActive(false);
  auto* pool = poolGo->AddComponent<ObjectPool>();
  pool->poolName = "dust";
  pool->source = dust;
  auto* spawner = poolGo->AddComponent<DigParticleSpawner>();
  // The same name as the pool's, which ties the spawner to it.
  spawner->poolName = "dust";
  poolGo->SetActive(true);
  AudioSource* dig = SoundManager::instance->digAudioSource.get();
  ASSERT_NE(dig, nullptr);

  spawner->SpawnParticle(0, 0);
  EXPECT_EQ(spawner->particleCount, 1);
  EXPECT_TRUE(dig->isPlaying());
  // The effects last 0.1 seconds and start 0.05 apart, so the first ends while the second still
  // runs. In that gap the count is 1 and the sound must go on.
  Wait(0.05);
  spawner->SpawnParticle(1, 0);
  EXPECT_EQ(spawner->particleCount, 2);
  ASSERT_TRUE(WaitUntil([&] { return spawner->particleCount == 1; }, 1));
  EXPECT_TRUE(dig->isPlaying());
  ASSERT_TRUE(WaitUntil([&] { return spawner->particleCount == 0; }, 1));
  EXPECT_FALSE(dig->isPlaying());
}

}  // namespace
}  // namespace lumen::testing
