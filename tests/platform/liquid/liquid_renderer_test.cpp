#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/engine_fixture.h"
#include "platform/liquid/liquid_particle.h"
#include "platform/liquid/liquid_renderer.h"
#include "platform/liquid/liquid_source.h"
#include "platform/liquid/liquid_system.h"
#include "platform/physics/physics2d.h"

namespace lumen::testing {
namespace {

class LiquidPictureTest : public EngineTest {
 protected:
  LiquidPictureTest() {
    Physics2D::SetGravity({0, 0});
    tap = GameObject::Create("Tap")->AddComponent<LiquidSource>();
    tap->pourOnStart = false;
    tap->lifetime = 0;
    tap->particleLimit = 1000;
    tap->fillColor = {0.2f, 0.6f, 1, 1};
  }
  LiquidSystem& system() { return LiquidSystem::For(nullptr); }
  LiquidParticle* Put(Vector2 at) { return system().Emit(*tap, at, {0, 0}); }
  // A small pool of liquid: a cross of five particles.
  void Puddle(Vector2 at) {
    for (Vector2 d : {Vector2{0, 0}, {0.08f, 0}, {-0.08f, 0}, {0, 0.08f}, {0, -0.08f}}) Put(at + d);
  }
  void Clear() { system().RecycleInRegion({-100, -100, 200, 200}); }

  // Every pixel that is not transparent lies in the picture's content.
  static void ExpectContentHoldsEveryPixel(const PixelImage& img) {
    ASSERT_TRUE(img.content.has_value());
    const PixelRect c = *img.content;
    int outside = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (img.Alpha(x, y) && (x < c.x || y < c.y || x >= c.x + c.width || y >= c.y + c.height)) ++outside;
    EXPECT_EQ(outside, 0);
  }

  LiquidSource* tap = nullptr;
};

struct DiscCase {
  std::string name;
  float radius;
  bool glow;
};

class LiquidDiscTest : public LiquidPictureTest, public ::testing::WithParamInterface<DiscCase> {};

// One particle in the middle of an even-sized picture: whatever the disc's size (a few field
// samples, or several runs of them a row), its picture mirrors both ways and its alpha only
// falls from the centre outwards.
TEST_P(LiquidDiscTest, ALoneParticleIsARoundSymmetricBlob) {
  tap->particleRadius = GetParam().radius;
  LiquidParticle* p = Put({0, 0});
  ASSERT_NE(p, nullptr);
  if (!GetParam().glow) p->RemoveGlow();
  LiquidRenderer r;
  PixelImage img;
  r.Draw(system(), Rect{-1, -1, 2, 2}, 100, img);
  ASSERT_EQ(img.width, 200);
  ASSERT_EQ(img.height, 200);
  EXPECT_EQ(img.Alpha(100, 100), 255);
  EXPECT_EQ(img.Alpha(100, 100 + static_cast<int>(GetParam().radius * 200) + 2), 0);
  int unmirrored = 0, rising = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      if (std::memcmp(img.At(x, y), img.At(199 - x, y), 4) || std::memcmp(img.At(x, y), img.At(x, 199 - y), 4))
        ++unmirrored;
      if (x > 100 && img.Alpha(x, y) > img.Alpha(x - 1, y)) ++rising;
      if (y > 100 && img.Alpha(x, y) > img.Alpha(x, y - 1)) ++rising;
    }
  EXPECT_EQ(unmirrored, 0);
  EXPECT_EQ(rising, 0);
  ExpectContentHoldsEveryPixel(img);
}

INSTANTIATE_TEST_SUITE_P(Table, LiquidDiscTest,
                         ::testing::Values(DiscCase{"Drop", 0.02f, true}, DiscCase{"Particle", 0.05f, true},
                                           DiscCase{"Blob", 0.2f, true}, DiscCase{"HardGrain", 0.05f, false},
                                           DiscCase{"BigHardGrain", 0.2f, false}),
                         [](const auto& info) { return info.param.name; });

struct MoveCase {
  std::string name;
  std::vector<Vector2> from, to;  // puddles
};

class LiquidRedrawTest : public LiquidPictureTest, public ::testing::WithParamInterface<MoveCase> {};

// The renderer clears only what its last picture covered: drawn again after the liquid moved,
// the picture must be the one a new renderer draws.
TEST_P(LiquidRedrawTest, ARedrawnPictureIsTheFreshPicture) {
  const Rect world{-1, -1, 2.01f, 2.01f};  // odd-sized: 201 x 201
  LiquidRenderer r;
  PixelImage img;
  for (Vector2 at : GetParam().from) Puddle(at);
  r.Draw(system(), world, 100, img);
  Clear();
  for (Vector2 at : GetParam().to) Puddle(at);
  r.Draw(system(), world, 100, img);
  LiquidRenderer fresh;
  PixelImage expected;
  fresh.Draw(system(), world, 100, expected);
  ASSERT_EQ(img.width, 201);
  int differing = 0;
  for (size_t i = 0; i < img.rgba.size(); ++i) differing += img.rgba[i] != expected.rgba[i];
  EXPECT_EQ(differing, 0);
  ExpectContentHoldsEveryPixel(img);
}

INSTANTIATE_TEST_SUITE_P(Table, LiquidRedrawTest,
                         ::testing::Values(MoveCase{"Sideways", {{-0.5f, 0}}, {{0.5f, 0}}},
                                           MoveCase{"Upwards", {{0, -0.6f}}, {{0, 0.6f}}},
                                           MoveCase{"CornerToCorner", {{-0.95f, -0.95f}}, {{0.95f, 0.95f}}},
                                           MoveCase{"OutOfThePicture", {{0.2f, 0.3f}}, {{5, 5}}},
                                           MoveCase{"IntoThePicture", {{-5, 0}}, {{0.9f, -0.9f}}},
                                           // The new picture covers the old, but its rows hold
                                           // liquid elsewhere.
                                           MoveCase{"Crosswise", {{-0.4f, -0.4f}, {0.4f, 0.4f}},
                                                    {{0.4f, -0.4f}, {-0.4f, 0.4f}}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LiquidPictureTest, LiquidInTheCornersReachesThePicturesOutermostPixels) {
  // Odd and even sizes put the picture's last column in the middle or at the end of a field
  // square.
  for (const Rect world : {Rect{-1, -1, 2.01f, 2.01f}, Rect{-1, -1, 2, 2}}) {
    Clear();
    for (float x : {world.x + 0.02f, world.xMax() - 0.02f})
      for (float y : {world.y + 0.02f, world.yMax() - 0.02f}) Puddle({x, y});
    LiquidRenderer r;
    PixelImage img;
    r.Draw(system(), world, 100, img);
    const int w = img.width - 1, h = img.height - 1;
    SCOPED_TRACE(img.width);
    EXPECT_EQ(img.Alpha(0, 0), 255);
    EXPECT_EQ(img.Alpha(w, 0), 255);
    EXPECT_EQ(img.Alpha(0, h), 255);
    EXPECT_EQ(img.Alpha(w, h), 255);
    EXPECT_EQ(img.Alpha(w / 2, h / 2), 0);
    ExpectContentHoldsEveryPixel(img);
  }
}

}  // namespace
}  // namespace lumen::testing
