/*
 * Renders small scenes into a 200 × 100 surface without needing a visible window and checks single
 * pixels, camera arithmetic and screen orientation. Tests build cameras and sprites in the engine,
 * call Draw() or step a frame, then read the surface back through ReadPixels() or a PNG
 * screenshot. Pixel positions count upwards from the bottom, as the cameras' screen points do, so
 * expected positions can be worked out from world units.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <SDL2/SDL_image.h>

#include "platform/assets/sprites.h"
#include "platform/core/data_paths.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/core/scene_manager.h"
#include "platform/core/engine.h"
#include "platform/core/engine_fixture.h"

namespace lumen {
namespace {

// Construction order matters: the base class makes the engine, then `paths` points at the art
// folder, and the constructor body adds the render system after both.
class RenderTest : public testing::EngineTest {
 protected:
  RenderTest() {
    render = static_cast<RenderSystem*>(engine.AddSystem(std::make_unique<RenderSystem>(200, 100)));
  }
  // Runs before `paths` is restored and before the base class destroys the engine, so cached
  // sprites do not outlive the render system.
  ~RenderTest() override { Sprites::Clear(); }
  DataPaths::Scope paths{DataPaths::Get().WithArt(std::filesystem::path(LUMEN_CONTENT_DIR) / "art")};
  // Not owned: the engine received the unique_ptr, and this pointer is valid as long as the engine
  // is.
  RenderSystem* render;
};

// Reads one pixel as 0xRRGGBB with y counted from the bottom: in a surface 100 high, yUp 50 is row
// 49 in memory. The surface must have 4-byte pixels, since pitch / 4 is taken as the row length in
// pixels; the mask drops the alpha byte.
uint32_t PixelAt(SDL_Surface* s, int x, int yUp) {
  int y = s->h - 1 - yUp;
  return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xffffff;
}

TEST_F(RenderTest, CameraConversionsRoundTrip) {
  GameObject* go = GameObject::Create("Cam");
  go->transform()->SetPosition({3, -2, -10});
  auto* cam = go->AddComponent<Camera>();
  cam->orthographicSize = 4;
  // With size 4 on a 2:1 surface the full view spans x from -5 to 11 and y from -6 to 2, so the
  // second point lies off screen and must convert back just as well. The third case uses a
  // viewport that is offset and smaller.
  struct Case {
    Rect viewport;
    Vector3 world;
  } cases[] = {{{0, 0, 1, 1}, {3, -2, 0}}, {{0, 0, 1, 1}, {-5.5f, 7.25f, 0}}, {{0.5f, 0.25f, 0.5f, 0.5f}, {1, 1, 0}}};
  for (const auto& c : cases) {
    cam->rect = c.viewport;
    Vector3 s = cam->WorldToScreenPoint(c.world);
    Vector3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    Vector3 v = cam->WorldToViewportPoint(c.world);
    Vector3 back2 = cam->ViewportToWorldPoint(v);
    EXPECT_NEAR(back2.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back2.y, c.world.y, 1e-4f);
  }
  // The camera's position is the centre of its viewport; the view is 2 × size high.
  cam->rect = {0, 0, 1, 1};
  Vector3 centre = cam->WorldToScreenPoint({3, -2, 0});
  EXPECT_FLOAT_EQ(centre.x, 100);
  EXPECT_FLOAT_EQ(centre.y, 50);
  // The camera sits at y = -2 and sees 4 units up, so y = 2 is the top edge, viewport 1.
  Vector3 top = cam->WorldToViewportPoint({3, 2, 0});
  EXPECT_FLOAT_EQ(top.y, 1);
}

TEST_F(RenderTest, ScreenshotOfFixtureSceneHasTheExpectedColours) {
  engine.scenes().RegisterScene("Tiny", std::filesystem::path(LUMEN_FIXTURES_DIR) / "presentation/tiny.json");
  ASSERT_TRUE(engine.scenes().LoadMainScene("Tiny"));
  engine.StepFrames(1);
  auto file = std::filesystem::temp_directory_path() / ("lumen_shot_" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(render->Screenshot(file, &error)) << error;
  SDL_Surface* png = IMG_Load(file.string().c_str());
  ASSERT_NE(png, nullptr);
  // A loaded PNG may have another pixel layout; PixelAt needs 32-bit ARGB.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  // 200×100 pixels show 8×4 world units: 25 pixels per unit, origin at (100, 50).
  EXPECT_EQ(PixelAt(s, 75, 50), 0xff0000u);   // red square at x = -1
  EXPECT_EQ(PixelAt(s, 125, 50), 0x00ff00u);  // green disc at x = +1
  // 11 pixels both ways is about 15.6 from the centre, beyond the disc's radius of 12.5, while 11
  // is still within the square's half side.
  EXPECT_EQ(PixelAt(s, 125 + 11, 50 + 11), 0x0000ffu);  // outside the disc, inside its square
  EXPECT_EQ(PixelAt(s, 100, 87), 0xffff00u);  // the SVG swatch at y = 1.5 (50 px = 0.5 units)
  EXPECT_EQ(PixelAt(s, 5, 5), 0x0000ffu);     // the camera's background
  SDL_FreeSurface(s);
  SDL_FreeSurface(png);
  std::filesystem::remove(file);
}

TEST_F(RenderTest, CullingMaskAndDepthDecideWhatEachCameraDraws) {
  GameObject* a = GameObject::Create("Back");
  auto* back = a->AddComponent<Camera>();
  back->backgroundColor = {0, 0, 0, 1};
  GameObject* b = GameObject::Create("Front");
  auto* front = b->AddComponent<Camera>();
  front->depth = 1;
  // The front camera draws second; clearing would wipe out what the back camera has drawn.
  front->clearBackground = false;
  front->cullingMask = 1 << 5;
  back->cullingMask = 1 << 0;
  GameObject* onUi = GameObject::Create("OnLayer5");
  onUi->layer = 5;
  auto* r1 = onUi->AddComponent<SpriteRenderer>();
  r1->shape = SpriteShape::Rectangle;
  r1->color = {1, 1, 1, 1};
  r1->size = {1, 1};
  GameObject* onDefault = GameObject::Create("OnLayer0");
  onDefault->transform()->SetPosition({3, 0, 0});
  auto* r2 = onDefault->AddComponent<SpriteRenderer>();
  r2->shape = SpriteShape::Rectangle;
  r2->color = {1, 0, 0, 1};
  r2->size = {1, 1};
  // Cameras are listed from the lowest depth up, which is also the drawing order the pixels below
  // rely on.
  EXPECT_EQ(Camera::allCameras().front(), back);
  render->Draw();
  SDL_Surface* s = render->ReadPixels();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(PixelAt(s, 100, 50), 0xffffffu);
  // The view is 10 units high on 100 pixels, so x = 3 lands 30 pixels right of the centre.
  EXPECT_EQ(PixelAt(s, 100 + 30, 50), 0xff0000u);
  SDL_FreeSurface(s);
  // With no layers left for the front camera, the centre falls back to the back camera's black:
  // that camera's mask leaves out layer 5.
  front->cullingMask = 0;
  render->Draw();
  s = render->ReadPixels();
  EXPECT_EQ(PixelAt(s, 100, 50), 0x000000u);
  SDL_FreeSurface(s);
}

TEST(SpritesTest, KeysCannotLeaveTheArtFolder) {
  // Covers parent steps at the start and in the middle, an absolute path, an empty key, an empty
  // segment and a backslash.
  for (const char* bad : {"../secret", "/etc/passwd", "a/../../b", "", "a//b", "x\\y"}) EXPECT_FALSE(Sprites::IsValidKey(bad)) << bad;
  for (const char* good : {"button", "icons/star", "area-1/bed_2"}) EXPECT_TRUE(Sprites::IsValidKey(good)) << good;
}

}  // namespace
}  // namespace lumen

namespace lumen {
namespace {

TEST_F(RenderTest, TheHeadlessScreenTurnsWhenTheGameAsksForTheOtherOrientation) {
  // The first portrait request leaves the landscape surface alone; the same request turns it once
  // landscape has been asked for. The size is read after Draw() in each step.
  Screen::SetOrientation(ScreenOrientation::Portrait);
  render->Draw();
  EXPECT_EQ(Screen::width(), 200);  // a landscape surface stays as made until asked
  Screen::SetOrientation(ScreenOrientation::Landscape);
  render->Draw();
  EXPECT_EQ(Screen::width(), 200);  // already landscape
  Screen::SetOrientation(ScreenOrientation::Portrait);
  render->Draw();
  EXPECT_EQ(Screen::width(), 100);
  EXPECT_EQ(Screen::height(), 200);
  // The orientation is held statically, so it would otherwise carry over into later tests.
  Screen::Reset();
}

}  // namespace
}  // namespace lumen

namespace lumen {
namespace {

TEST_F(RenderTest, TheColliderOverlayOutlinesPickableShapes) {
  GameObject* cam = GameObject::Create("Cam");
  cam->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  GameObject* box = GameObject::Create("Box");
  auto* r = box->AddComponent<SpriteRenderer>();
  r->shape = SpriteShape::Rectangle;
  // Sprite and background are both black, so green at the edge can come from nothing but the
  // overlay.
  r->color = {0, 0, 0, 1};
  r->size = {2, 2};  // 20 × 20 pixels round the centre (10 px per unit)
  render->showColliders = true;
  render->Draw();
  SDL_Surface* s = render->ReadPixels();
  // Shifting by 8 picks the green byte out of 0xRRGGBB; the right edge is at 100 + 10 = 110.
  EXPECT_GT((PixelAt(s, 110, 50) >> 8) & 0xff, 0xc0u);  // the right edge is outlined in green
  EXPECT_EQ(PixelAt(s, 100, 50), 0u);                  // inside stays as drawn
  SDL_FreeSurface(s);
  render->showColliders = false;
  render->Draw();
  s = render->ReadPixels();
  EXPECT_EQ(PixelAt(s, 110, 50), 0u);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace lumen
