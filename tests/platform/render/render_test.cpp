/*
 * Draws small scenes into a 200 × 100 surface and compares single pixels or whole frames with what
 * they should be. It covers camera conversions, layers and depth, orientation, the collider
 * outline and opaque or see-through art. Later tests hold two shortcuts to an exact reference:
 * frames that reuse a kept picture against frames drawn from scratch, and SoftScaledCopy against
 * SDL's software renderer. Sprite atlases and the screen's orientation are shared by the process,
 * so tests that change them have to put them back.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <functional>
#include <SDL2/SDL_image.h>

#include "platform/assets/sprites.h"
#include "platform/core/data_paths.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/picture_drawer.h"
#include "platform/render/world_drawable.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/soft_copy.h"
#include "platform/render/sprite_renderer.h"
#include "platform/core/scene_manager.h"
#include "platform/core/engine.h"
#include "platform/core/engine_fixture.h"

namespace lumen {
namespace {

class RenderTest : public testing::EngineTest {
 protected:
  RenderTest() {
    // The engine owns the system; the fixture keeps a plain pointer, which is good as long as the
    // engine lives.
    render = static_cast<RenderSystem*>(engine.AddSystem(std::make_unique<RenderSystem>(200, 100)));
  }
  // Atlases are static, so one left behind would be seen by the next test.
  ~RenderTest() override { Sprites::Clear(); }
  DataPaths::Scope paths{DataPaths::Get().WithArt(std::filesystem::path(LUMEN_CONTENT_DIR) / "art")};
  RenderSystem* render;
};

// Reads one pixel of a 32-bit surface with y counted from the bottom, as screen points are, and
// drops the alpha byte. SDL keeps the top row first, so in a surface 100 high yUp 87 is row 12.
// The pitch is in bytes, hence the division by 4.
uint32_t PixelAt(SDL_Surface* s, int x, int yUp) {
  int y = s->h - 1 - yUp;
  return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xffffff;
}

TEST_F(RenderTest, CameraConversionsRoundTrip) {
  GameObject* go = GameObject::Create("Cam");
  go->transform()->SetPosition({3, -2, -10});
  auto* cam = go->AddComponent<Camera>();
  cam->orthographicSize = 4;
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
  // The camera sits at (3, -2), so that point lands in the middle of 200 × 100. With a size of 4
  // the view reaches up to y = -2 + 4 = 2, which is viewport height 1.
  Vector3 centre = cam->WorldToScreenPoint({3, -2, 0});
  EXPECT_FLOAT_EQ(centre.x, 100);
  EXPECT_FLOAT_EQ(centre.y, 50);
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
  // The PNG may load in another pixel format, while PixelAt reads 32-bit ARGB values.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  // 200×100 pixels show 8×4 world units: 25 pixels per unit, origin at (100, 50).
  EXPECT_EQ(PixelAt(s, 75, 50), 0xff0000u);   // red square at x = -1
  EXPECT_EQ(PixelAt(s, 125, 50), 0x00ff00u);  // green disc at x = +1
  // The point is 11 px off on both axes, about 15.6 px from the disc's centre.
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
  // The front camera draws over the back one's picture. If it cleared first, the red square on
  // layer 0 would be lost.
  front->clearBackground = false;
  front->cullingMask = 1 << 5;
  // The masks do not overlap: layer 5 belongs to the front camera and layer 0 to the back one, so
  // each square is drawn by one camera.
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
  // Cameras are listed by rising depth, which is also the order they draw in.
  EXPECT_EQ(Camera::allCameras().front(), back);
  render->Draw();
  SDL_Surface* s = render->ReadPixels();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(PixelAt(s, 100, 50), 0xffffffu);
  // The red square's centre is 3 units to the right, at 10 px per unit.
  EXPECT_EQ(PixelAt(s, 100 + 30, 50), 0xff0000u);
  SDL_FreeSurface(s);
  // An empty mask draws nothing, and the back camera does not see layer 5 either, so its black
  // background shows where the white square was.
  front->cullingMask = 0;
  render->Draw();
  s = render->ReadPixels();
  EXPECT_EQ(PixelAt(s, 100, 50), 0x000000u);
  SDL_FreeSurface(s);
}

TEST(SpritesTest, KeysCannotLeaveTheArtFolder) {
  // A key is a relative path made of non-empty parts joined by forward slashes. A parent step is
  // refused wherever it stands, as are a leading slash, a doubled one, a backslash and the empty
  // key.
  for (const char* bad : {"../secret", "/etc/passwd", "a/../../b", "", "a//b", "x\\y"}) EXPECT_FALSE(Sprites::IsValidKey(bad)) << bad;
  for (const char* good : {"button", "icons/star", "area-1/bed_2"}) EXPECT_TRUE(Sprites::IsValidKey(good)) << good;
}

}  // namespace
}  // namespace lumen

namespace lumen {
namespace {

TEST_F(RenderTest, TheHeadlessScreenTurnsWhenTheGameAsksForTheOtherOrientation) {
  Screen::SetOrientation(ScreenOrientation::Portrait);
  render->Draw();
  EXPECT_EQ(Screen::width(), 200);  // a landscape surface stays as made until asked
  Screen::SetOrientation(ScreenOrientation::Landscape);
  render->Draw();
  EXPECT_EQ(Screen::width(), 200);  // already landscape
  // The same request left the surface alone at the start of the test; with Landscape asked for in
  // between, it now swaps width and height.
  Screen::SetOrientation(ScreenOrientation::Portrait);
  render->Draw();
  EXPECT_EQ(Screen::width(), 100);
  EXPECT_EQ(Screen::height(), 200);
  // The orientation is static, so it would otherwise carry over into later tests.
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
  // Black on a black background, so the only green that can show is the outline. No collider is
  // added; the outline comes from the sprite's own shape.
  r->color = {0, 0, 0, 1};
  r->size = {2, 2};  // 20 × 20 pixels round the centre (10 px per unit)
  render->showColliders = true;
  render->Draw();
  SDL_Surface* s = render->ReadPixels();
  // The box is 2 units wide, so its right edge is at 100 + 10. The shift takes out the green byte,
  // and the threshold leaves room for an edge that is blended.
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

namespace lumen {
namespace {

// A picture drawable whose pixels change under the same texture, as liquids and masks do.
class TestPicture final : public Behaviour, public WorldDrawable {
 public:
  PixelImage picture;
  PictureDrawer drawer;
  // Paints the whole picture in one opaque colour, four bytes a pixel in the order red, green,
  // blue, alpha. The buffer is sized on the first call and then reused, so later calls change the
  // pixels in place.
  void Fill(uint8_t r, uint8_t g, uint8_t b) {
    if (picture.width == 0) picture.Resize(8, 8);
    // The 8 × 8 pixels cover 2 × 2 world units, from (-4, -2) to (-2, 0). The place is the same on
    // each call, so a refill differs only in its pixels and version.
    picture.world = {-4, -2, 2, 2};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        uint8_t* p = picture.At(x, y);
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
      }
    // Nothing else marks the new pixels: size, place and sorting stay as they were. Without the
    // step up, a picture kept from earlier could not be told from the new one.
    ++picture.version;
  }
  int drawLayer() const override { return 0; }
  int sortingLayerOf() const override { return 0; }
  // Puts the picture between the back sprite (0) and the middle one (2), which the kept counts
  // below depend on.
  int sortingOrderOf() const override { return 1; }
  Rect drawBounds() const override { return picture.world; }
  bool drawable() const override { return alive() && isActiveAndEnabled(); }
  void DrawWith(Painter& painter, const Camera& camera) const override {
    // Draw changes the drawer while DrawWith is const. The cast is allowed because the components
    // made here are not const objects.
    const_cast<PictureDrawer&>(drawer).Draw(painter, camera, picture, Color::white());
  }
  // Registration follows the enabled state, so a disabled picture is no longer offered for
  // drawing.
  void OnEnable() override { Register(); }
  void OnDisable() override { Unregister(); }
};

// Makes a surface of one ARGB colour. The caller owns it and frees it, also after giving it to an
// atlas.
SDL_Surface* Solid(int w, int h, uint32_t argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, argb);
  return s;
}

// Sets up four overlapping drawables with sorting orders 0 to 3: back, picture, middle and mover.
// The two upper ones are partly see-through, so an error in what lies below would show through
// them.
class StaticLayerTest : public RenderTest {
 protected:
  StaticLayerTest() {
    GameObject* cam = GameObject::Create("Cam");
    cam->AddComponent<Camera>()->orthographicSize = 2;  // 25 px per unit over 200 × 100
    SpriteAtlas& atlas = Sprites::CreateAtlas("t");
    SDL_Surface* wall = Solid(40, 20, 0xff336699);
    atlas.Add("wall", wall, {40, 20});
    SDL_FreeSurface(wall);
    back = Renderer("Back", "t/wall", {0, 0}, 0);
    // 8 × 4 units at 25 px each fill the whole 200 × 100 frame.
    back->size = {8, 4};
    middle = Renderer("Middle", "", {1, 0}, 2);
    middle->color = {1, 1, 0, 0.5f};
    mover = Renderer("Mover", "", {-1, 0}, 3);
    mover->shape = SpriteShape::Circle;
    mover->color = {1, 0, 0, 0.7f};
    picture = GameObject::Create("Picture")->AddComponent<TestPicture>();
    picture->Fill(0, 200, 0);
  }
  SpriteRenderer* Renderer(const std::string& name, const std::string& sprite, Vector2 at, int order) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    // With no sprite name the renderer gets a plain rectangle; the mover is turned into a circle
    // afterwards.
    r->shape = sprite.empty() ? SpriteShape::Rectangle : SpriteShape::Sprite;
    r->size = {1.5f, 1.5f};
    r->sortingOrder = order;
    return r;
  }
  /// The frame as drawn with kept pictures and as drawn from scratch; the number kept.
  int ExpectSamePicture(const std::string& when) {
    render->keepStaticLayers = true;
    render->Draw();
    // Read before the second Draw, which would replace the count with its own.
    const int kept = render->lastKept();
    SDL_Surface* a = render->ReadPixels();
    // The second frame shows the same scene with nothing reused, which makes it the reference. The
    // steps below still find their kept picture after it, so this draw does not spoil the next
    // count.
    render->keepStaticLayers = false;
    render->Draw();
    SDL_Surface* b = render->ReadPixels();
    render->keepStaticLayers = true;
    int differing = 0;
    // Whole pixels are compared, alpha included, so a difference of one in one channel already
    // counts.
    for (int i = 0; i < a->w * a->h; ++i)
      differing += static_cast<uint32_t*>(a->pixels)[i] != static_cast<uint32_t*>(b->pixels)[i];
    EXPECT_EQ(differing, 0) << when;
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return kept;
  }

 public:
  SpriteRenderer *back, *middle, *mover;
  TestPicture* picture;
};

// The kept picture holds drawables from the bottom up, as far as the first one that changed. In
// sorting order back, picture, middle, mover, a change to middle keeps 2, a change to the picture
// keeps 1 and a change to back keeps 0. Once middle is disabled three drawables are left, so the 3
// for "the mover stops" is all of them.
TEST_F(StaticLayerTest, KeptPicturesShowWhatDrawingEverythingShows) {
  // Each step changes the scene, moves the mover (on top) unless it says not to, and draws.
  struct Step {
    const char* what;
    std::function<void(StaticLayerTest&)> change;
    bool moves;
    int kept;  // drawables copied from the picture in that frame
  } steps[] = {
      {"the first frame", [](StaticLayerTest&) {}, true, 0},
      {"all but the mover drew the same", [](StaticLayerTest&) {}, true, 3},
      {"the mover goes on", [](StaticLayerTest&) {}, true, 3},
      {"a kept rectangle changes colour", [](StaticLayerTest& t) { t.middle->color = {0, 1, 1, 0.5f}; }, true, 2},
      {"and stays so", [](StaticLayerTest&) {}, true, 3},
      {"the picture's pixels change", [](StaticLayerTest& t) { t.picture->Fill(200, 0, 200); }, true, 1},
      {"the background moves", [](StaticLayerTest& t) { t.back->transform()->SetPosition({0.2f, 0, 0}); }, true, 0},
      {"the middle one goes", [](StaticLayerTest& t) { t.middle->SetEnabled(false); }, true, 2},
      {"the mover stops", [](StaticLayerTest&) {}, false, 3},
      {"the wall's art is made again in another colour",
       [](StaticLayerTest&) {
         // The renderer still names "t/wall" and nothing in the scene moves, so the new art is the
         // only thing that tells this frame from the last.
         Sprites::Clear();
         SDL_Surface* wall = Solid(40, 20, 0xff996633);
         Sprites::CreateAtlas("t").Add("wall", wall, {40, 20});
         SDL_FreeSurface(wall);
       },
       false, 0},
  };
  float x = -1;
  for (auto& s : steps) {
    s.change(*this);
    // x carries on from step to step, so each move gives a new place and the mover differs from
    // the frame before.
    if (s.moves) mover->transform()->SetPosition({x += 0.1f, 0, 0});
    EXPECT_EQ(ExpectSamePicture(s.what), s.kept) << s.what;
  }
}

TEST_F(StaticLayerTest, ACameraOverOthersOrWithoutAnOpaqueBackgroundIsDrawnAsBefore) {
  Camera* cam = Camera::main();
  ExpectSamePicture("first");
  // Nothing moves between the two calls, so all four drawables are kept, the mover too.
  EXPECT_EQ(ExpectSamePicture("kept"), 4);
  cam->backgroundColor = {0, 0, 0, 0.5f};
  // Drawn three times because keeping starts a frame after a change: a single 0 could just be that
  // first frame.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ExpectSamePicture("see-through background"), 0);
  cam->backgroundColor = {0, 0, 0, 1};
  cam->clearBackground = false;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ExpectSamePicture("no background"), 0);
  cam->clearBackground = true;
  // 0.333 of 200 px is 66.6 px, so the viewport's right edge falls inside a pixel.
  cam->rect = {0.1f, 0.1f, 0.333f, 0.5f};  // not on whole pixels
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ExpectSamePicture("part of a pixel"), 0);
  // This one falls on whole pixels, x from 50 to 150 over the full height, so keeping works again
  // from the second frame.
  cam->rect = {0.25f, 0, 0.5f, 1};
  ExpectSamePicture("a part of the screen");
  EXPECT_GT(ExpectSamePicture("a part of the screen, kept"), 0);
}

TEST_F(RenderTest, OpaqueArtIsCopiedAsItIsAndArtWithHolesIsBlended) {
  GameObject* cam = GameObject::Create("Cam");
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 2;
  camera->backgroundColor = {1, 0, 0, 1};
  SDL_Surface* full = Solid(20, 20, 0xff0000ff);
  SDL_Surface* holed = Solid(20, 20, 0xff0000ff);
  const SDL_Rect hole{0, 0, 10, 20};  // the left half is see-through
  // FillRect writes the value as it is, without blending. The hole keeps its blue with alpha 0, so
  // a copy that ignored alpha would show blue where red is expected.
  SDL_FillRect(holed, &hole, 0x000000ff);
  struct Case {
    const char* name;
    SDL_Surface* image;
    bool opaque;
    uint32_t left;  // what the left half shows over the red background
  } cases[] = {{"full", full, true, 0x0000ffu}, {"holed", holed, false, 0xff0000u}};
  SpriteAtlas& atlas = Sprites::CreateAtlas("t");
  for (const auto& c : cases) {
    Sprite* sp = atlas.Add(c.name, c.image, {20, 20});
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->opaque, c.opaque) << c.name;
    GameObject* go = GameObject::Create(c.name);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = std::string("t/") + c.name;
    // The square covers x from 80 to 120, so the hole ends at 100. The pixels read at 85 and 115
    // lie well inside each half.
    r->size = {1.6f, 1.6f};  // 40 × 40 pixels: scaled, not 1:1
    render->Draw();
    SDL_Surface* s = render->ReadPixels();
    EXPECT_EQ(PixelAt(s, 85, 50), c.left) << c.name;
    EXPECT_EQ(PixelAt(s, 115, 50), 0x0000ffu) << c.name;
    SDL_FreeSurface(s);
    // The stepped frame lets the object go before the next case. Otherwise the full blue square
    // would still show through the hole of the second one.
    Destroy(go);
    engine.StepFrames(1);
  }
  SDL_FreeSurface(full);
  SDL_FreeSurface(holed);
}

}  // namespace
}  // namespace lumen

namespace lumen {
namespace {

// SDL's own software renderer is the reference: the same copy made by SDL_RenderCopy and by
// SoftScaledCopy over the same pixels must leave the same surface.
TEST(SoftScaledCopyTest, GivesThePixelsOfSdlsSoftwareRenderer) {
  // Fills a surface with repeatable noise: the same seed gives the same pixels, which is how two
  // surfaces can start out alike. The seed wraps round as unsigned numbers do. Without alphas each
  // pixel is opaque.
  auto noise = [](SDL_Surface* s, uint32_t seed, bool alphas) {
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int i = 0; i < s->w * s->h; ++i) {
      seed = seed * 1664525u + 1013904223u;
      uint32_t a = seed >> 24;
      // Alphas of 60, 100 and 200 become 0, 100 and 255, so fully clear and fully opaque pixels
      // are both common beside the blended ones.
      if (alphas) a = (a < 80) ? 0 : (a > 170 ? 255 : a);  // see-through, opaque and between
      px[i] = (alphas ? a << 24 : 0xff000000u) | (seed >> 4 & 0xffffff);
    }
  };
  SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  noise(art, 7, true);
  struct Case {
    const char* name;
    SDL_Rect src, dst;
    const SDL_Rect* clip;
    SDL_Color mod;
    // Whether SoftScaledCopy should take the job. Where it should return false, the pixels are not
    // compared.
    bool handled;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  };
  const SDL_Rect middle{20, 10, 60, 40};
  // The refused rows mark the limits: a copy that is not scaled, one that lies inside the surface
  // but is cut by the clip, and an unblended one wholly inside. Copies that run off the surface
  // are taken, clipped or not. For example, a target of 128 × 96 at (-30, -17) leaves 98 × 79
  // pixels to draw.
  const Case cases[] = {
      {"enlarged inside", {4, 4, 30, 20}, {10, 10, 61, 41}, nullptr, {255, 255, 255, 255}, true},
      {"shrunk inside", {0, 0, 64, 48}, {50, 20, 37, 29}, nullptr, {255, 255, 255, 255}, true},
      {"tinted and faded", {4, 4, 30, 20}, {10, 10, 61, 41}, nullptr, {200, 120, 255, 140}, true},
      {"off the left and top", {0, 0, 64, 48}, {-30, -17, 128, 96}, nullptr, {255, 255, 255, 255}, true},
      {"off the right and bottom, tinted", {8, 0, 50, 48}, {70, 40, 75, 96}, nullptr, {90, 255, 255, 255}, true},
      {"off the surface, clipped", {0, 0, 64, 48}, {-10, -10, 128, 96}, &middle, {255, 255, 255, 255}, true},
      {"inside but cut by the clip", {0, 0, 64, 48}, {5, 5, 90, 50}, &middle, {255, 255, 255, 255}, false},
      {"not scaled", {0, 0, 64, 48}, {5, 5, 64, 48}, nullptr, {255, 255, 255, 255}, false},
      {"unblended off the surface", {0, 0, 64, 48}, {-30, 10, 128, 96}, &middle, {255, 255, 255, 255}, true,
       SDL_BLENDMODE_NONE},
      {"unblended and tinted off the surface", {2, 2, 40, 40}, {60, -5, 90, 90}, nullptr, {250, 100, 30, 255}, true,
       SDL_BLENDMODE_NONE},
      {"unblended inside", {0, 0, 64, 48}, {5, 5, 90, 50}, nullptr, {255, 255, 255, 255}, false, SDL_BLENDMODE_NONE},
  };
  for (const auto& c : cases) {
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 120, 80, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, 120, 80, 32, SDL_PIXELFORMAT_ARGB8888);
    // Both targets start with the same noise, so blending works on a varied background and a pixel
    // written outside the target area shows up as a difference.
    noise(ours, 11, false);
    noise(theirs, 11, false);
    // This renderer draws straight into the surface, so the result can be read from it without a
    // copy back.
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(theirs);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, art);
    SDL_SetTextureBlendMode(t, c.blend);
    SDL_SetTextureColorMod(t, c.mod.r, c.mod.g, c.mod.b);
    SDL_SetTextureAlphaMod(t, c.mod.a);
    SDL_RenderSetClipRect(r, c.clip);
    SDL_RenderCopy(r, t, &c.src, &c.dst);
    // SDL may queue drawing commands. The flush makes it carry them out before the surface's
    // pixels are read.
    SDL_RenderFlush(r);
    const SDL_Rect all{0, 0, 120, 80};
    // SDL takes a null clip as no clip, while SoftScaledCopy is given a rectangle in either case,
    // here the whole surface.
    EXPECT_EQ(SoftScaledCopy(art, c.src, ours, c.dst, c.clip ? *c.clip : all, c.mod, c.blend == SDL_BLENDMODE_BLEND),
              c.handled)
        << c.name;
    if (c.handled) {
      int differing = 0;
      for (int i = 0; i < 120 * 80; ++i)
        differing += static_cast<uint32_t*>(ours->pixels)[i] != static_cast<uint32_t*>(theirs->pixels)[i];
      EXPECT_EQ(differing, 0) << c.name;
    }
    // The texture goes before its renderer, since destroying a renderer frees its textures too,
    // and the renderer goes before the surface it draws into.
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);
  }
  SDL_FreeSurface(art);
}

}  // namespace
}  // namespace lumen
