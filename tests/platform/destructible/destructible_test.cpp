/*
 * Drives destructible sprites through a running engine and the marching-squares tracer on its own.
 * The sand tests build a solid block, change its mask with strokes or stamps, step physics, and
 * judge the rebuilt colliders by where dropped balls end up. The mask tests set or load pixels and
 * check point queries or the resulting picture. Colliders follow from stepping the engine, while
 * pixel reads such as AlphaAt also work before any step.
 */
#include <gtest/gtest.h>

#include "platform/core/data_paths.h"
#include "platform/core/engine_fixture.h"
#include "platform/destructible/destructible_sprite.h"
#include "platform/destructible/marching_squares.h"
#include "platform/physics/physics2d.h"
#include "platform/core/content_root.h"
#include "platform/physics/physics_test_util.h"

namespace lumen::testing {
namespace {

class SandTest : public EngineTest {
 protected:
  // The log is reached through a static accessor and outlives a single test, so lines left by an
  // earlier test would spoil the counts here.
  SandTest() { ContactLog::Lines().clear(); }
  // A 10 × 4 unit block centred on the origin: 200 × 80 mask pixels, 4 × 2 chunks.
  DestructibleSprite* Sand(Vector2 at = {0, 0}) {
    GameObject* go = GameObject::Create("Sand");
    go->transform()->SetPosition(at);
    auto* s = go->AddComponent<DestructibleSprite>();
    s->size = {10, 4};
    s->pixelsPerUnit = 20;
    // Size and resolution have to be set before these frames, because the first fixed step builds
    // the chunks from them.
    engine.StepFrames(2);  // built by the first fixed step
    return s;
  }
};

TEST_F(SandTest, BallFallsThroughAChannelCutWithOneSliceAndRestsOnUncutSand) {
  DestructibleSprite* sand = Sand();
  EXPECT_EQ(sand->chunkCount(), 8);
  // The stroke starts above the block's top at y = 2 and ends below its bottom at y = -2, so the
  // channel is open at both ends.
  EXPECT_TRUE(DestructibleSprite::SliceAll({0, 3}, {0, -3}, 1.0f, DestructiblePaint::Cut, Color::white()));
  GameObject* through = Ball("Through", {0, 4});
  GameObject* resting = Ball("Resting", {3, 4});
  engine.StepSeconds(2);
  EXPECT_LT(through->transform()->position().y, -3.0f);
  // A resting ball has its centre at 2.25, a quarter unit above the block's top; below -3 means
  // the other one has left the block altogether.
  EXPECT_NEAR(resting->transform()->position().y, 2.25f, 0.05f);
  EXPECT_EQ(sand->loopsDropped(), 0);
}

TEST_F(SandTest, HealingRestoresCollision) {
  DestructibleSprite* sand = Sand();
  sand->Slice({0, 3}, {0, -3}, 1.0f);
  // The healing stroke is wider than the cut, 1.2 against 1.0, so it also covers the rim of the
  // channel. The true result says that pixels changed.
  EXPECT_TRUE(sand->Slice({0, 3}, {0, -3}, 1.2f, DestructiblePaint::Heal));
  GameObject* ball = Ball("Ball", {0, 4});
  engine.StepSeconds(2);
  EXPECT_NEAR(ball->transform()->position().y, 2.25f, 0.05f);
}

TEST_F(SandTest, DiggingElsewhereKeepsContactsAndChunksThatDidNotChange) {
  DestructibleSprite* sand = Sand();
  GameObject* ball = Ball("Ball", {3.5f, 3});
  ball->AddComponent<ContactLog>();
  engine.StepSeconds(2);
  // Only the ball carries a log, so one landing gives one line. A second line later would mean
  // that the contact had been dropped and begun anew.
  ASSERT_EQ(ContactLog::Lines().size(), 1u);
  // Taken as a baseline, so that chunks built before the dig do not count.
  const int before = sand->chunksRebuilt();
  // A short dig in the lower-left chunk only.
  EXPECT_TRUE(sand->Slice({-4, -1.5f}, {-3.5f, -1.5f}, 0.5f));
  EXPECT_EQ(sand->chunksRebuilt() - before, 1);
  engine.StepSeconds(1);
  EXPECT_EQ(ContactLog::Lines().size(), 1u);  // no new beginning: the contact lived on
  EXPECT_NEAR(ball->transform()->position().y, 2.25f, 0.05f);
  // Cutting under the sleeping ball wakes it and it drops into the hole.
  sand->Slice({3.5f, 2.5f}, {3.5f, 0}, 1.0f);
  engine.StepSeconds(1);
  EXPECT_LT(ball->transform()->position().y, 1.0f);
}

TEST_F(SandTest, NothingCutReportsFalse) {
  DestructibleSprite* sand = Sand();
  EXPECT_FALSE(sand->Slice({20, 20}, {21, 21}, 1.0f));
  // A stroke of zero length still stamps one spot. The first call empties it, which leaves the
  // second nothing to change.
  sand->Slice({0, 0}, {0, 0}, 1.0f);
  EXPECT_FALSE(sand->Slice({0, 0}, {0, 0}, 1.0f));  // already empty there
}

TEST_F(SandTest, FirstUnderPointHonoursTheOpacityThreshold) {
  GameObject* go = GameObject::Create("Mask");
  auto* s = go->AddComponent<DestructibleSprite>();
  s->pixelsPerUnit = 1;
  PixelImage img;
  img.Resize(2, 1);  // one unit per pixel: x in [-1, 0) and [0, 1)
  // The two alphas sit on either side of the threshold: 127 is treated as a miss and 128 as a hit.
  img.At(0, 0)[3] = 127;
  img.At(1, 0)[3] = 128;
  s->SetMask(img);
  EXPECT_EQ(DestructibleSprite::FirstUnderPoint({-0.5f, 0}), nullptr);
  EXPECT_EQ(DestructibleSprite::FirstUnderPoint({0.5f, 0}), s);
  // The mask has every bit set except that of the sprite's own layer, so the opaque pixel is
  // passed over.
  EXPECT_EQ(DestructibleSprite::FirstUnderPoint({0.5f, 0}, ~(1 << go->layer)), nullptr);
  // A second, nearer sprite on top wins.
  GameObject* front = GameObject::Create("Front");
  // Both sprites cover the queried point, so depth decides: z = -1 is in front of z = 0.
  front->transform()->SetPosition({0, 0, -1});
  auto* f = front->AddComponent<DestructibleSprite>();
  f->size = {4, 4};
  EXPECT_EQ(DestructibleSprite::FirstUnderPoint({0.5f, 0}), f);
}

struct ModeCase {
  const char* name;
  DestructiblePaint mode;
  Color color;
  uint8_t r, g, b, a;  // the pixel after the stamp, from (200, 100, 50, 255), original (200, 100, 50, 255)
};
class SandModes : public SandTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SandModes, StampChangesCoveredPixels) {
  const ModeCase& c = GetParam();
  GameObject* go = GameObject::Create("Mask");
  auto* s = go->AddComponent<DestructibleSprite>();
  s->pixelsPerUnit = 10;
  PixelImage img;
  img.Resize(10, 10);
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    img.rgba[i] = 200;
    img.rgba[i + 1] = 100;
    img.rgba[i + 2] = 50;
    img.rgba[i + 3] = 255;
  }
  s->SetMask(img);
  // Healing needs something to restore, so the same disc is cut out first; the expected pixel is
  // then the original one, with its alpha back at 255.
  if (c.mode == DestructiblePaint::Heal) s->Paint(nullptr, DestructiblePaint::Cut, Color::white(), {0, 0}, {0.6f, 0.6f}, 0);
  // With no shape image the stamp is a disc. It is centred on the sprite, so it covers pixel (5,
  // 5) and misses the corner pixel (0, 0).
  s->Paint(nullptr, c.mode, c.color, {0, 0}, {0.6f, 0.6f}, 0);
  const uint8_t* p = s->picture().At(5, 5);
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{c.r, c.g, c.b, c.a}));
  EXPECT_EQ(s->picture().Alpha(0, 0), 255);  // outside the disc
}

// Subtract takes the colour away from each channel: 0.2 × 255 = 51 gives 200 - 51 = 149, 100 - 51
// = 49, and 50 - 51 held at 0; alpha loses 0.4 × 255 = 102 and ends at 153. SubtractInvColor
// inverts only the colour, 1 - 0.8 = 0.2, and uses alpha as given, so both cases expect the same
// pixel. Cut clears alpha and leaves the colour alone.
INSTANTIATE_TEST_SUITE_P(
    Modes, SandModes,
    ::testing::Values(ModeCase{"Cut", DestructiblePaint::Cut, Color::white(), 200, 100, 50, 0},
                      ModeCase{"Heal", DestructiblePaint::Heal, Color::white(), 200, 100, 50, 255},
                      ModeCase{"Subtract", DestructiblePaint::Subtract, Color{0.2f, 0.2f, 0.2f, 0.4f}, 149, 49, 0, 153},
                      ModeCase{"SubtractInvColor", DestructiblePaint::SubtractInvColor, Color{0.8f, 0.8f, 0.8f, 0.4f},
                               149, 49, 0, 153}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SandTest, PaintPlacesARotatedShape) {
  DestructibleSprite* sand = Sand();
  PixelImage bar;  // a 4 × 1 bar shape
  bar.Resize(4, 1);
  for (int x = 0; x < 4; ++x) bar.At(x, 0)[3] = 255;
  // Without the turn the two checks below would swap results: (2.8, 0) would lie along the bar and
  // (2, 0.8) beside it.
  EXPECT_TRUE(sand->Paint(&bar, DestructiblePaint::Cut, Color::white(), {2, 0}, {2, 0.5f}, 90));
  EXPECT_EQ(sand->AlphaAt({2, 0.8f}), 0);   // along the turned bar
  EXPECT_EQ(sand->AlphaAt({2.8f, 0}), 255);  // across it
}

TEST_F(SandTest, SvgMaskIsRasterisedAtTheSpritesSize) {
  // The scope must be alive when the mask is first read, since maskFile is resolved against the
  // content folder it sets.
  DataPaths::Scope paths(DataPaths::Get().WithContent(LUMEN_FIXTURES_DIR));
  GameObject* go = GameObject::Create("Svg");
  auto* s = go->AddComponent<DestructibleSprite>();
  s->maskFile = "levels/half_mask.svg";
  s->size = {4, 2};
  s->pixelsPerUnit = 10;
  // No frame has run yet, so this read is what loads the mask. The width of 40 pixels checked
  // below is 4 units × 10 pixels per unit.
  EXPECT_EQ(s->AlphaAt({-1, 0}), 255);
  EXPECT_EQ(s->AlphaAt({1, 0}), 0);
  EXPECT_EQ(s->picture().width, 40);
  // Colliders are built by stepping, so the overlap query needs these frames. It then shows that
  // the transparent half has no collider.
  engine.StepFrames(2);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
}

TEST_F(SandTest, MissingMaskFileIsAnErrorNamingTheObject) {
  GameObject* go = GameObject::Create("Broken");
  auto* s = go->AddComponent<DestructibleSprite>();
  s->maskFile = "no/such.png";
  // Reading alpha triggers the load, so it has to come before the log check. A mask that failed to
  // load reads as transparent.
  EXPECT_EQ(s->AlphaAt({0, 0}), 0);
  EXPECT_TRUE(log.Contains("/Broken: DestructibleSprite.maskFile"));
}

TEST(MarchingSquaresTest, RingGivesCounterClockwiseOutlineAndClockwiseHole) {
  // 6 × 6 solid with a 2 × 2 hole in the middle.
  auto alpha = [](int x, int y) -> uint8_t { return (x >= 2 && x < 4 && y >= 2 && y < 4) ? 0 : 255; };
  auto loops = MarchingSquares::Trace(alpha, 0, 0, 6, 6);
  ASSERT_EQ(loops.size(), 2u);
  int ccw = 0, cw = 0;
  for (auto& l : loops) {
    // A tolerance of 0.5 is coarse enough to drop the small corner cuts, which leaves four points
    // for each loop.
    auto s = MarchingSquares::Simplify(l, 0.5f);
    ASSERT_TRUE(MarchingSquares::Clean(s, 0.05f));
    EXPECT_EQ(s.size(), 4u);  // each outline is a rectangle after simplification
    (MarchingSquares::SignedArea2(s) > 0 ? ccw : cw)++;
  }
  EXPECT_EQ(ccw, 1);
  EXPECT_EQ(cw, 1);
}

TEST(MarchingSquaresTest, OutlineFollowsCellEdgesAndClosesAtTheWindow) {
  // Solid everywhere, even beyond the traced window, so the outline can only close along the
  // window's own border.
  auto full = [](int, int) -> uint8_t { return 255; };
  auto loops = MarchingSquares::Trace(full, 8, 4, 4, 4);
  ASSERT_EQ(loops.size(), 1u);
  // This finer tolerance keeps the corner cuts. Each removes a triangle of 0.5 × 0.5 / 2 = 0.125,
  // so the area is 16 - 0.5 = 15.5.
  auto s = MarchingSquares::Simplify(loops[0], 0.25f);
  // The cells' outer edges, with the half-cell corner cuts marching squares makes.
  EXPECT_NEAR(MarchingSquares::SignedArea2(s) / 2, 16.0f - 4 * 0.125f, 1e-3f);
  // Points are in the coordinates of the whole mask, not relative to the window: x runs from 8 to
  // 12 and y from 4 to 8.
  for (auto& p : s) {
    EXPECT_TRUE(p.x >= 8.0f && p.x <= 12.0f && p.y >= 4.0f && p.y <= 8.0f);
    EXPECT_TRUE(p.x == 8.0f || p.x == 12.0f || p.y == 4.0f || p.y == 8.0f);
  }
}

TEST(MarchingSquaresTest, SpecksTooSmallToCollideAreRejected) {
  // The triangle's short sides are 0.01 long, well under the 0.05 passed to Clean, so nothing
  // usable remains.
  MarchingSquares::Loop speck{{0, 0}, {0.01f, 0}, {0.01f, 0.01f}};
  EXPECT_FALSE(MarchingSquares::Clean(speck, 0.05f));
}

}  // namespace
}  // namespace lumen::testing
