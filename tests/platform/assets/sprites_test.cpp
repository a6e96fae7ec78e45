/*
 * Checks that SVG art becomes sprites, from the parsing of one picture to a finished atlas. An
 * asynchronous load does its rasterising on the asset worker and hands over the atlas in a
 * callback on a later engine frame, so the tests drain the worker and then step a frame before
 * looking. Display scale, art folder and loaded atlases are shared by the whole process, and the
 * fixture restores them. A load with one bad picture gives no atlas at all.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/asset_worker.h"
#include "platform/assets/sprites.h"
#include "platform/assets/svg_rasterizer.h"
#include "platform/core/data_paths.h"
#include "platform/core/engine_fixture.h"

namespace lumen {
namespace {

// Uses the content folder's art by default. The display scale goes back to 1 because one test
// raises it and later tests would otherwise rasterise at double size.
class SpritesAsyncTest : public testing::EngineTest {
 protected:
  DataPaths::Scope paths{DataPaths::Get().WithArt(std::filesystem::path(LUMEN_CONTENT_DIR) / "art")};
  ~SpritesAsyncTest() override {
    Sprites::SetDisplayScale(1);
    Sprites::Clear();
  }
};

TEST_F(SpritesAsyncTest, AtlasesAreRasterisedOnTheWorkerAndCompleteOnTheMainThread) {
  SpriteAtlas* loaded = nullptr;
  bool called = false;
  // Set before the load, since the scale decides how many pixels are rasterised.
  Sprites::SetDisplayScale(2);
  Sprites::LoadAtlasAsync("swatches", {"test/swatch"}, [&](SpriteAtlas* a) {
    called = true;
    loaded = a;
  });
  // Waits for the worker alone. The callback has still not run afterwards, which shows that
  // finishing the work and delivering it are separate steps.
  Instance<AssetWorker>::Require().Drain();
  EXPECT_FALSE(called);  // completions wait for the main thread's next frame
  engine.StepFrames(1);
  ASSERT_TRUE(called);
  ASSERT_NE(loaded, nullptr);
  Sprite* s = Sprites::Get("swatches/test/swatch");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->size, (Vector2{50, 50}));  // authored size
  // 50 authored units at scale 2 give 100 pixels, while size stays at 50 so that layout does not
  // depend on the display.
  EXPECT_EQ(s->rect.w, 100);              // pixels at the display scale
  EXPECT_EQ(Sprites::Get("test/swatch"), s);  // plain names search every atlas

  bool failed = false;
  // One picture exists and one does not. The callback still comes, with null, and nothing is
  // registered under the atlas name.
  Sprites::LoadAtlasAsync("broken", {"test/swatch", "test/no-such-art"}, [&](SpriteAtlas* a) { failed = a == nullptr; });
  Instance<AssetWorker>::Require().Drain();
  engine.StepFrames(1);
  EXPECT_TRUE(failed);
  EXPECT_EQ(Sprites::FindAtlas("broken"), nullptr);
  EXPECT_TRUE(log.Contains("no-such-art"));
}

TEST(SvgRasterizerTest, ReadsSliceBordersAndRejectsBrokenFiles) {
  RasterImage img = SvgRasterizer::RasterizeText(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" data-slice="4 3 2 1"><rect width="40" height="20"/></svg>)",
      1, "inline");
  ASSERT_NE(img.surface, nullptr);
  EXPECT_EQ(img.surface->w, 40);
  // The borders keep the order of data-slice: "4 3 2 1" puts 4 at index 0 and 1 at index 3.
  EXPECT_EQ(img.border[0], 4);
  EXPECT_EQ(img.border[3], 1);
  // The surface belongs to the caller, who must free it.
  SDL_FreeSurface(img.surface);
  RasterImage bad = SvgRasterizer::RasterizeText("<svg", 1, "broken.svg");
  EXPECT_EQ(bad.surface, nullptr);
  // The label passed in stands for a file name and must turn up in the error, so that a bad
  // picture can be found.
  EXPECT_NE(bad.error.find("broken.svg"), std::string::npos);
}

}  // namespace
}  // namespace lumen

namespace lumen {
namespace {

TEST_F(SpritesAsyncTest, PreloadingTheArtFolderPacksEverySvgIntoTheArtAtlas) {
  // Overrides the fixture's art folder until this test ends.
  DataPaths::Scope showcase(DataPaths::Get().WithArt(std::filesystem::path(LUMEN_FIXTURES_DIR) / "presentation/showcase/art"));
  SpriteAtlas* art = nullptr;
  Sprites::PreloadArtAsync([&](SpriteAtlas* a) { art = a; });
  Instance<AssetWorker>::Require().Drain();
  engine.StepFrames(1);
  ASSERT_NE(art, nullptr);
  // No names are passed to the preload; they come from the folder's files, without the .svg ending
  // and in alphabetical order.
  EXPECT_EQ(art->Names(), (std::vector<std::string>{"button", "disc", "ground", "house", "panel", "star", "tree"}));
  EXPECT_EQ(Sprites::Get("panel")->border[0], 32);
}

}  // namespace
}  // namespace lumen
