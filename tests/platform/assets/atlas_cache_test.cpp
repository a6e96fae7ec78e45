// The on-disk atlas cache: a warm start gives the very pages a cold one packed, and a cache file
// that is damaged or made to mislead is refused (the art is rasterised again and the file made
// anew), whatever its checksum says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/assets/atlas_cache.h"
#include "platform/assets/sprites.h"
#include "platform/core/asset_worker.h"
#include "platform/core/atomic_file.h"
#include "platform/core/data_paths.h"
#include "platform/core/engine_fixture.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;

// Every sprite's name, page, rect and pixels: two atlases that print the same hold the same art.
std::string Fingerprint(const SpriteAtlas& atlas) {
  // Pixels are read through PageSurface, so fingerprinting an atlas that came from the cache also
  // makes its waiting pages load. The result is a plain string and stays valid after
  // Sprites::Clear().
  std::string out;
  for (const std::string& name : atlas.Names()) {
    const Sprite* s = atlas.Find(name);
    const SDL_Surface* page = atlas.PageSurface(s->page);
    out += name + " " + std::to_string(s->rect.w) + "x" + std::to_string(s->rect.h) + " " +
           std::to_string(s->size.x) + " " + std::to_string(s->border[0]) + ":";
    // A sprite is a window in a larger page, so it is copied row by row: pitch steps from one page
    // row to the next and each pixel takes 4 bytes. With rect.x = 10 and rect.w = 100, a row
    // starts 40 bytes in and gives 400 bytes.
    for (int y = 0; y < s->rect.h; ++y)
      out.append(static_cast<const char*>(page->pixels) + (s->rect.y + y) * page->pitch + s->rect.x * 4,
                 static_cast<size_t>(s->rect.w) * 4);
    out += "\n";
  }
  return out;
}

using Pictures = std::vector<std::pair<std::string, fs::path>>;

fs::path ArtFolder() { return fs::path(LUMEN_FIXTURES_DIR) / "presentation/showcase/art"; }

// Points the sprite code at the showcase art and at a cache folder of its own, which starts out
// absent. Both the cache folder and the loaded atlases are process-wide state, so the destructor
// puts them back for the next test.
class AtlasCacheTest : public testing::EngineTest {
 protected:
  // The process number and the test's name keep apart tests that run at the same time.
  fs::path dir = fs::temp_directory_path() / ("lumen_atlas_cache_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  DataPaths::Scope paths{DataPaths::Get().WithArt(ArtFolder())};
  AtlasCacheTest() {
    fs::remove_all(dir);
    Sprites::SetCacheFolder(dir);
  }
  ~AtlasCacheTest() override {
    // The cache folder is unset before the directory is deleted, so that nothing is written there
    // afterwards.
    Sprites::SetCacheFolder({});
    Sprites::Clear();
    fs::remove_all(dir);
  }
  // Starts the preload and steps one frame, in which the callback must arrive. Returns null if it
  // did not, or if it was handed null, so callers assert on the result first.
  SpriteAtlas* Preload() {
    SpriteAtlas* art = nullptr;
    Sprites::PreloadArtAsync([&](SpriteAtlas* a) { art = a; });
    engine.StepFrames(1);
    return art;
  }
  // The one cache file the preload keeps.
  fs::path CacheFile() const {
    // The error code overload makes a missing folder read as no files, which fails the count below
    // instead of throwing.
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) files.push_back(e.path());
    EXPECT_EQ(files.size(), 1u) << "one file per atlas";
    return files.empty() ? fs::path() : files.front();
  }
};

// The first preload packs the art and writes the file, and the clear forces the second to start
// over. An unchanged write time shows that the second start did not rewrite the file.
TEST_F(AtlasCacheTest, AWarmStartReadsTheSamePagesTheColdStartPacked) {
  SpriteAtlas* cold = Preload();
  ASSERT_NE(cold, nullptr);
  const std::string packed = Fingerprint(*cold);
  const fs::path file = CacheFile();
  const auto written = fs::last_write_time(file);
  Sprites::Clear();
  SpriteAtlas* warm = Preload();
  ASSERT_NE(warm, nullptr);
  EXPECT_EQ(Fingerprint(*warm), packed);
  EXPECT_EQ(fs::last_write_time(file), written) << "a good cache file is read, not made again";
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

// The key must depend on the scale, the names and the bytes of the art. The edit is one trailing
// space, which draws nothing new and must still change the key.
TEST_F(AtlasCacheTest, OtherArtOrAnotherScaleNeverFindsTheFile) {
  std::vector<std::pair<std::string, std::string>> art{{"a", "<svg/>"}, {"b", "<svg></svg>"}};
  const auto key = AtlasCache::KeyOf(art, 1);
  EXPECT_NE(AtlasCache::KeyOf(art, 2), key);
  auto renamed = art;
  renamed[0].first = "c";
  EXPECT_NE(AtlasCache::KeyOf(renamed, 1), key);
  auto edited = art;
  edited[1].second += " ";
  EXPECT_NE(AtlasCache::KeyOf(edited, 1), key);
}

// Byte positions in a cache file of the showcase art (one page).
constexpr size_t kPageCountAt = 24, kFirstPageAt = 32, kPageRecord = 16;

// One way to spoil a good cache file. With resum false the stale checksum is left in place; with
// it true the later checks on the tables' contents have to catch the damage.
struct Damage {
  const char* what;
  std::function<void(std::string&)> apply;
  bool resum;          // give the file a checksum that matches again, as a forger would
  const char* reason;  // part of the error
};

// memcpy is used because a field can lie at any offset: after a six-letter name the sprite's
// record starts at 32 + 16 + 4 + 6 = 58, which is not a multiple of four. The caller must keep at
// + 4 within the string.
void PutU32(std::string& b, size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, sizeof v); }
void PutF32(std::string& b, size_t at, float v) { std::memcpy(b.data() + at, &v, sizeof v); }

// The tables' checksum as the writer makes it, after them.
void Resum(std::string& bytes, size_t metaSize) {
  // Only the first metaSize bytes are hashed, and the 8-byte sum goes straight after them. The
  // pixels that follow take no part.
  const std::uint64_t sum = AtlasCache::Hash(std::string_view(bytes.data(), metaSize));
  std::memcpy(bytes.data() + metaSize, &sum, sizeof sum);
}

TEST_F(AtlasCacheTest, ADamagedOrMisleadingFileIsRefusedAndTheArtRasterisedAgain) {
  SpriteAtlas* cold = Preload();
  ASSERT_NE(cold, nullptr);
  // The offsets worked out below hold for one page only: one page record before the sprites and
  // one page of pixels at the end.
  ASSERT_EQ(cold->pageCount(), 1);
  const std::string packed = Fingerprint(*cold);
  const fs::path file = CacheFile();
  const std::string good = *ReadFile(file);
  const int side = cold->PageSurface(0)->w;
  // The file is tables, then an 8-byte checksum, then the pixels, so the tables' size is what is
  // left. A page of 256 by 256 would take 262144 + 8 bytes off the file's size.
  const size_t metaSize = good.size() - static_cast<size_t>(side) * static_cast<size_t>(cold->PageSurface(0)->h) * 4 - 8;
  const size_t firstSprite = kFirstPageAt + kPageRecord;  // the name's length, the name, then its record
  const std::uint32_t nameLen = [&] {
    std::uint32_t n = 0;
    std::memcpy(&n, good.data() + firstSprite, sizeof n);
    return n;
  }();
  const size_t record = firstSprite + 4 + nameLen;

  // Within a sprite's record the cases overwrite the page index at 0, a rect value at 4, a size
  // float at 20 and a border float at 24. Each expected reason differs, which shows that the
  // intended check refused the file and not an earlier one.
  const std::vector<Damage> cases = {
      {"empty", [](std::string& b) { b.clear(); }, false, "shorter than its header"},
      {"cut short", [](std::string& b) { b.resize(b.size() - 100); }, false, "size"},
      {"a border changed", [&](std::string& b) { PutF32(b, record + 24, 1.5f); }, false, "checksum"},
      {"another program's file", [](std::string& b) { b[0] = 'X'; }, false, "not an atlas cache"},
      {"a huge page count", [](std::string& b) { PutU32(b, kPageCountAt, 1u << 30); }, true, "page count"},
      {"a huge page", [](std::string& b) { PutU32(b, kFirstPageAt, 1u << 20); }, true, "page size"},
      {"a sprite outside its page",
       [&](std::string& b) { PutU32(b, record + 4, static_cast<std::uint32_t>(side)); }, true, "outside"},
      {"a sprite on a page that is not there", [&](std::string& b) { PutU32(b, record, 3); }, true,
       "no page"},
      {"a picture not asked for", [&](std::string& b) { b[firstSprite + 4] = '.'; }, true, "not asked for"},
      {"a size that is not a number",
       [&](std::string& b) { PutF32(b, record + 20, std::numeric_limits<float>::quiet_NaN()); }, true,
       "sensible size"},
      {"a name longer than the file", [&](std::string& b) { PutU32(b, firstSprite, 0xFFFFFFF0u); }, true,
       "name"},
  };
  // The list that Read compares the file's names with. Changing a name's first letter to a dot
  // gives a name that is not in it.
  Pictures pictures;
  for (const std::string& n : cold->Names()) pictures.emplace_back(n, ArtFolder() / (n + ".svg"));
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    std::string bytes = good;
    d.apply(bytes);
    // A file that changed size has no checksum at metaSize to replace, and an emptied one would be
    // written past its end.
    if (d.resum && bytes.size() == good.size()) Resum(bytes, metaSize);
    {
      // The stream is a temporary, so it is closed and flushed before Read opens the file.
      std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string why;
    std::uint64_t key = 0;
    // The key comes from the good file's header, so a refusal cannot be due to asking for the
    // wrong key.
    std::memcpy(&key, good.data() + 16, sizeof key);
    EXPECT_EQ(AtlasCache::Read(file, "art", key, pictures, 1, why), nullptr);
    EXPECT_NE(why.find(d.reason), std::string::npos) << why;

    // The start goes on with the art rasterised, and leaves a good file behind.
    Sprites::Clear();
    // Without this, a "rasterising" line from the previous case would satisfy the check below.
    log.Clear();
    SpriteAtlas* again = Preload();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Fingerprint(*again), packed);
    EXPECT_TRUE(log.Contains("rasterising"));
    // Compares whole files byte for byte, so packing and writing the same art must give the same
    // result each time. It also leaves a good file in place for the next case.
    EXPECT_EQ(*ReadFile(file), good);
  }
}

TEST_F(AtlasCacheTest, APageFoundDamagedWhenFirstDrawnIsRasterisedAgainAndTheFileDropped) {
  SpriteAtlas* cold = Preload();
  ASSERT_NE(cold, nullptr);
  const std::string packed = Fingerprint(*cold);
  const fs::path file = CacheFile();
  std::string bytes = *ReadFile(file);
  // The pixels are last in the file, so this flips one bit in the page and leaves the tables and
  // their checksum intact. The file therefore still opens.
  bytes[bytes.size() - 5000] ^= 0x40;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  Sprites::Clear();
  SpriteAtlas* warm = Preload();
  ASSERT_NE(warm, nullptr);
  EXPECT_EQ(warm->loadedPageCount(), 0) << "pages wait until they are used";
  // Fingerprint asks for the page and so triggers the load that finds the damage. The log and file
  // checks must come after it.
  EXPECT_EQ(Fingerprint(*warm), packed);
  EXPECT_TRUE(log.Contains("damaged"));
  EXPECT_FALSE(fs::exists(file)) << "the next start makes a good file";
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(AtlasCacheTest, WritingDropsTheAtlassOtherFilesAndTemporariesOfEndedStarts) {
  fs::create_directories(dir);
  // Both files carry the same key and differ only in the atlas name, so the name alone has to
  // decide which one is dropped.
  const fs::path older = AtlasCache::FileFor(dir, "art", 0x1234), other = AtlasCache::FileFor(dir, "art_thumbs", 0x1234);
  // 999999999 is far above the largest process number Linux gives out, while the other temporary
  // carries this test's own number, which is surely running.
  const fs::path orphan = older.string() + ".tmp-999999999", running = older.string() + ".tmp-" + std::to_string(::getpid());
  for (const fs::path& f : {older, other, orphan, running}) std::ofstream(f) << "x";
  ASSERT_NE(Preload(), nullptr);
  EXPECT_FALSE(fs::exists(older)) << "another key of the same atlas";
  EXPECT_FALSE(fs::exists(orphan)) << "no process of that number runs";
  EXPECT_TRUE(fs::exists(other)) << "another atlas";
  EXPECT_TRUE(fs::exists(running)) << "a start still writing it";
}

TEST_F(AtlasCacheTest, AnUnwritableCacheFolderCostsOnlyTheShortcut) {
  fs::create_directories(dir.parent_path());
  // With a regular file at this path the cache directory cannot be created, whatever rights the
  // test runs with.
  std::ofstream(dir) << "a file where the folder should be";
  SpriteAtlas* art = Preload();
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->Names().size(), 7u);
  EXPECT_TRUE(log.Contains("atlas cache not kept"));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
  fs::remove(dir);
}

}  // namespace
}  // namespace lumen
