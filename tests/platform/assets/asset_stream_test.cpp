// A streamed template is handed over only once the pictures its sprite renderers draw are loaded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/asset_stream.h"
#include "platform/assets/sprite_atlas.h"
#include "platform/assets/sprites.h"
#include "platform/core/asset_worker.h"
#include "platform/core/data_paths.h"
#include "platform/core/engine_fixture.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;

class AssetStreamSprites : public testing::EngineTest {
 protected:
  // The folder must exist before the stream is pointed at it. Clearing the sprites keeps an atlas
  // loaded by an earlier test from passing for one this test asked for.
  AssetStreamSprites() {
    fs::create_directories(prefabs);
    AssetStream::SetFolders(prefabs, {});
    Sprites::Clear();
  }
  ~AssetStreamSprites() override {
    // Jobs still under way are finished before the folders are reset and the files deleted.
    Instance<AssetWorker>::Require().Drain();
    AssetStream::SetFolders({}, {});
    Sprites::Clear();
    fs::remove_all(prefabs);
  }
  // The fields are pasted directly after the component's type, so the text must begin with a comma
  // or be empty.
  void WritePrefab(const std::string& key, const std::string& rendererFields) {
    std::ofstream(prefabs / (key + ".json")) << R"({"format": 1, "objects": [{"name": "Probe", "components": [)"
                                             << R"({"type": "SpriteRenderer")" << rendererFields << "}]}]}";
    // The file appeared after the folders were set, so the index is rebuilt for the key to be
    // found.
    AssetStream::Reindex();
  }
  // The template, with what the art atlas held when it arrived.
  const GameObject* Stream(const std::string& key, bool& artHeldIt, const std::string& sprite) {
    const GameObject* got = nullptr;
    bool called = false;
    // The atlas is looked up inside the callback, because art that arrived later would hide a
    // template handed over too early.
    AssetStream::LoadTemplate(key, engine.scenes().EnsureScene(), [&](const GameObject* t) {
      called = true;
      got = t;
      SpriteAtlas* art = Sprites::FindAtlas("art");
      artHeldIt = art && art->Find(sprite);
    });
    // Draining finishes the worker's jobs and the frame lets their completions run, which may ask
    // for further work. Six rounds are the limit, so a callback that never comes fails the test
    // instead of hanging it.
    for (int i = 0; i < 6 && !called; ++i) {
      Instance<AssetWorker>::Require().Drain();
      engine.StepFrames(1);
    }
    EXPECT_TRUE(called) << key;
    return got;
  }
  fs::path prefabs = fs::temp_directory_path() / ("lumen_asset_stream_" + std::to_string(::getpid()));
  DataPaths::Scope paths{DataPaths::Get().WithArt(fs::path(LUMEN_CONTENT_DIR) / "art")};
};

TEST_F(AssetStreamSprites, TheArtItsSpritesDrawIsLoadedBeforeTheTemplateArrives) {
  struct Case {
    const char* key;
    const char* fields;
    bool artLoaded;
  } cases[] = {
      {"drawn", R"(, "sprite": "test/swatch")", true},
      {"shape_only", R"(, "shape": 1)", false},  // nothing to draw from the art: no atlas asked for
  };
  for (const auto& c : cases) {
    // Without this the atlas loaded for "drawn" would still be there for "shape_only", which
    // expects none.
    Sprites::Clear();
    WritePrefab(c.key, c.fields);
    bool artHeldIt = false;
    const GameObject* t = Stream(c.key, artHeldIt, "test/swatch");
    ASSERT_NE(t, nullptr) << c.key;
    EXPECT_NE(t->GetComponentInChildren<SpriteRenderer>(true), nullptr) << c.key;
    EXPECT_EQ(artHeldIt, c.artLoaded) << c.key;
  }
}

}  // namespace
}  // namespace lumen
