/*
 * Finds sprites by name and fills atlases, either on the spot in Get or through the asset worker.
 * The asynchronous loads meet in LoadFiles: BuildAtlas works on an atlas of its own away from the
 * registry, then Install merges it on the main thread before the caller's callback runs. The
 * registry holds the atlases, the display scale and the cache folder, and jobs receive copies of
 * the settings. Scale and cache folder are read when a load starts, so they must be set before it.
 */
#include "platform/assets/sprites.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "platform/assets/atlas_cache.h"
#include "platform/assets/svg_rasterizer.h"
#include "platform/core/asset_worker.h"
#include "platform/core/atomic_file.h"
#include "platform/core/data_paths.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_dispatcher.h"

#include <cctype>

namespace lumen {

namespace {
struct SpriteRegistry {
  float scale = 1;
  std::map<std::string, std::unique_ptr<SpriteAtlas>> atlases;
  // Consulted after the loaded atlases, so a name noted here is still found once some atlas brings
  // it. Clear empties it, which lets the art be tried again.
  std::set<std::string> missing;  // logged once
  std::filesystem::path cacheFolder;
};
SpriteRegistry& Atlases() {
  static SpriteRegistry s;
  return s;
}
constexpr const char* kDefaultAtlas = "art";
}  // namespace

std::filesystem::path Sprites::artFolder() { return DataPaths::Get().artFolder(); }
// Zero, negative and NaN scales all fail the comparison and become 1.
void Sprites::SetDisplayScale(float scale) { Atlases().scale = scale > 0 ? scale : 1; }
float Sprites::displayScale() { return Atlases().scale; }

// Allows letters, digits and a few signs, which shuts out backslashes and drive colons, then
// checks each part between slashes. "icons/star" passes; "/star", "icons//star" and
// "icons/../star" do not. Dots within a part are fine, so "a..b" passes.
bool Sprites::IsValidKey(const std::string& key) {
  if (key.empty() || key.front() == '/' || key.back() == '/') return false;
  // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
  // bytes above 127.
  for (char c : key)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == '.' || c == ' '))
      return false;
  size_t start = 0;
  while (start <= key.size()) {
    size_t end = key.find('/', start);
    std::string part = key.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

SpriteAtlas* Sprites::FindAtlas(const std::string& atlasName) {
  auto it = Atlases().atlases.find(atlasName);
  return it == Atlases().atlases.end() ? nullptr : it->second.get();
}

// Returns the atlas already registered under this name if there is one, with its sprites
// untouched.
SpriteAtlas& Sprites::CreateAtlas(const std::string& atlasName) {
  auto& slot = Atlases().atlases[atlasName];
  if (!slot) slot = std::make_unique<SpriteAtlas>(atlasName);
  return *slot;
}

// Searches what is loaded before touching the disk. Art found nowhere is rasterised during the
// call and joins the "art" atlas, so the caller waits for it.
Sprite* Sprites::Get(const std::string& name) {
  if (name.empty()) return nullptr;
  // For "icons/star" this tries the sprite "star" in an atlas called "icons". If that fails, the
  // loop below looks for a sprite whose full name is "icons/star" in each atlas, in order of atlas
  // name.
  if (auto slash = name.find('/'); slash != std::string::npos)
    if (SpriteAtlas* a = FindAtlas(name.substr(0, slash)))
      if (Sprite* s = a->Find(name.substr(slash + 1))) return s;
  for (auto& [_, atlas] : Atlases().atlases)
    if (Sprite* s = atlas->Find(name)) return s;
  if (Atlases().missing.count(name)) return nullptr;
  if (!IsValidKey(name)) {
    Log::Error("sprite \"{}\" refused: a sprite key names art inside the art folder", name);
    Atlases().missing.insert(name);
    return nullptr;
  }
  RasterImage img = SvgRasterizer::Rasterize(artFolder() / (name + ".svg"), Atlases().scale);
  if (!img.surface) {
    Log::Error("sprite \"{}\" is missing: {}", name, img.error);
    Atlases().missing.insert(name);
    return nullptr;
  }
  Sprite* s = CreateAtlas(kDefaultAtlas).Add(name, img.surface, img.size, img.border);
  // Add has copied the pixels into a page, so the raster is no longer needed.
  SDL_FreeSurface(img.surface);
  return s;
}

void Sprites::LoadAtlasAsync(const std::string& atlasName, const std::vector<std::string>& keys,
                             std::function<void(SpriteAtlas*)> done) {
  // One bad key refuses the whole request before any file is read. The callback still gets its
  // null, through the dispatcher rather than from inside this call.
  for (const auto& k : keys)
    if (!IsValidKey(k)) {
      Log::Error("atlas \"{}\": key \"{}\" refused: a sprite key names art inside the art folder", atlasName, k);
      if (done) MainThreadDispatcher::Post([done] { done(nullptr); });
      return;
    }
  std::vector<std::pair<std::string, std::filesystem::path>> files;
  files.reserve(keys.size());
  for (const auto& k : keys) files.emplace_back(k, artFolder() / (k + ".svg"));
  LoadAtlasFilesAsync(atlasName, std::move(files), std::move(done));
}

namespace {

using Pictures = std::vector<std::pair<std::string, std::filesystem::path>>;

// The part before the last slash: "icons/ui/star" gives "icons/ui", and "button" gives an empty
// string.
std::string FolderOf(const std::string& key) {
  const std::size_t slash = key.rfind('/');
  return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

// What the worker made of a list of pictures: an atlas of its own (not yet registered), and the
// messages for the main thread to log, so the log's order never depends on the worker's pace.
struct BuiltAtlas {
  // Stays null when `errors` has entries. Notes report cache trouble and do not fail the load.
  std::unique_ptr<SpriteAtlas> atlas;
  std::vector<std::string> errors, notes;
};

// Rasterises texts[i] on a few threads and hands each image to `pack` in index order, freeing it
// right after: only the images inside a small window ahead of the packer are alive at once, and
// the pages come out the same whatever the threads' pace.
void RasterizeInOrder(const std::vector<std::string>& texts, const Pictures& files, float scale, bool threads,
                      const std::function<void(std::size_t, RasterImage&)>& pack) {
  const std::size_t n = texts.size();
  // hardware_concurrency may return 0 when the count is unknown.
  const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  // At most four, and no more than there are pictures: eight cores and three pictures give three
  // helpers. A result of 0 or 1 takes the plain loop below, with no threads started.
  const std::size_t helpers = threads ? std::min<std::size_t>({hw, 4, n}) : 0;
  auto raster = [&](std::size_t i) { return SvgRasterizer::RasterizeText(texts[i], scale, files[i].second.string()); };
  if (helpers <= 1) {
    for (std::size_t i = 0; i < n; ++i) {
      RasterImage img = raster(i);
      pack(i, img);
      if (img.surface) SDL_FreeSurface(img.surface);
    }
    return;
  }
  // With four helpers the window is 8: pictures 0 to 7 may be started at once, and picture 8 waits
  // until picture 0 has been packed. This bounds the memory held when one slow picture delays the
  // packer.
  const std::size_t window = helpers * 2;
  // An empty slot means not finished yet; a failed raster still fills its slot, with a null
  // surface, so the packer does not wait for it forever.
  std::vector<std::optional<RasterImage>> slots(n);
  // Guards `slots`, `next` and `packed`.
  std::mutex m;
  std::condition_variable cv;
  std::size_t next = 0, packed = 0;
  auto work = [&] {
    for (;;) {
      std::size_t i = 0;
      {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return next >= n || next < packed + window; });
        if (next >= n) return;
        i = next++;
      }
      // Done without the lock, so helpers rasterise side by side.
      RasterImage img = raster(i);
      std::lock_guard lock(m);
      slots[i] = std::move(img);
      // Helpers and packer wait on the same condition variable for different things, so waking
      // just one thread could pick one that cannot go on.
      cv.notify_all();
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(helpers);
  for (std::size_t t = 0; t < helpers; ++t) pool.emplace_back(work);
  // The calling thread does the packing, outside the lock, so `pack` needs no locking of its own.
  for (std::size_t i = 0; i < n; ++i) {
    RasterImage img;
    {
      std::unique_lock lock(m);
      cv.wait(lock, [&] { return slots[i].has_value(); });
      img = std::move(*slots[i]);
      slots[i].reset();
    }
    pack(i, img);
    if (img.surface) SDL_FreeSurface(img.surface);
    std::lock_guard lock(m);
    // Moved on after the image is freed; this opens the window by one for the helpers.
    packed = i + 1;
    cv.notify_all();
  }
  // The helpers use this function's locals by reference, so they must end before it returns.
  for (auto& t : pool) t.join();
}

// The worker's part: the cached atlas when the cache holds these very pictures, else every
// picture rasterised and packed (and the cache written).
BuiltAtlas BuildAtlas(const std::string& atlasName, const Pictures& files, float scale,
                      const std::filesystem::path& cacheFolder, bool threads) {
  BuiltAtlas out;
  std::vector<std::string> texts;
  texts.reserve(files.size());
  for (const auto& [name, file] : files) {
    // The texts are needed even when the cache will serve, since the key is made from their bytes.
    // One unreadable file fails the whole atlas.
    auto text = ReadFile(file);
    if (!text) {
      out.errors.push_back(file.string() + ": cannot be read");
      return out;
    }
    texts.push_back(std::move(*text));
  }
  std::filesystem::path cacheFile;
  std::uint64_t key = 0;
  // Without a cache folder `cacheFile` stays empty, which also skips the write further down.
  if (!cacheFolder.empty()) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) keyed.emplace_back(files[i].first, texts[i]);
    key = AtlasCache::KeyOf(keyed, scale);
    cacheFile = AtlasCache::FileFor(cacheFolder, atlasName, key);
    std::string why;
    std::error_code ec;
    // Tells a file that was there but refused, which is worth a note, from the ordinary case of no
    // file yet. Passing the error code keeps a failed lookup from throwing.
    const bool present = std::filesystem::exists(cacheFile, ec);
    if (auto cached = AtlasCache::Read(cacheFile, atlasName, key, files, scale, why)) {
      out.atlas = std::move(cached);
      return out;
    }
    if (present) out.notes.push_back("atlas cache " + why + "; rasterising");
  }
  auto atlas = std::make_unique<SpriteAtlas>(atlasName);
  // Each picture's folder is compared with the one just before it, so the list should keep a
  // folder's pictures together. For "a/x", "a/y", "b/z" the pages close once, before "b/z"; a list
  // alternating between folders would close them at every step.
  RasterizeInOrder(texts, files, scale, threads, [&](std::size_t i, RasterImage& img) {
    // A folder's pictures are drawn together (the menu's, a room's): they get pages of their own.
    if (i > 0 && FolderOf(files[i].first) != FolderOf(files[i - 1].first)) atlas->ClosePages();
    // After a failure nothing more is packed, but the remaining pictures are still rasterised so
    // that every bad one is reported.
    if (!img.surface) {
      out.errors.push_back(img.error);
    } else if (out.errors.empty()) {
      atlas->Add(files[i].first, img.surface, img.size, img.border);
    }
  });
  if (!out.errors.empty()) return out;
  // Trims the last folder's pages too, before they are written.
  atlas->ClosePages();
  if (!cacheFile.empty()) {
    std::string why;
    // A failed write costs only the cache file: the atlas in memory is still returned. The same
    // holds when reading the new file back fails.
    if (!AtlasCache::Write(cacheFile, *atlas, key, why)) {
      out.notes.push_back("atlas cache not kept: " + why);
    } else if (auto lazy = AtlasCache::Read(cacheFile, atlasName, key, files, scale, why)) {
      // The pages just written are read back when drawn, as on a warm start: until then they
      // take no memory.
      atlas = std::move(lazy);
    }
  }
  out.atlas = std::move(atlas);
  return out;
}

// Registers a built atlas under its name; into an atlas of that name already in use only the
// sprites it lacks are copied, so sprites handed out before stay valid.
SpriteAtlas* Install(std::unique_ptr<SpriteAtlas> built) {
  // Looking up the name makes an empty slot if there was none, and the built atlas then moves in
  // whole.
  auto& slot = Atlases().atlases[built->name()];
  if (!slot) {
    slot = std::move(built);
    return slot.get();
  }
  for (const std::string& name : built->Names()) {
    // Adding a name again would destroy the sprite that callers may hold.
    if (slot->Find(name)) continue;
    const Sprite* s = built->Find(name);
    // Reads the page in when it is lazy, so merging loads each page that has a sprite to copy.
    SDL_Surface* page = built->PageSurface(s->page);
    // A surface laid over the page's own pixels, without a copy. It starts at the picture's top
    // left corner: for x = 10, y = 3 and a pitch of 4096 that is byte 3 × 4096 + 10 × 4 = 12328.
    // Freeing it leaves the pixels alone, and `built` must outlive it.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<char*>(page->pixels) + static_cast<std::ptrdiff_t>(s->rect.y) * page->pitch + s->rect.x * 4,
        s->rect.w, s->rect.h, 32, page->pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!view) continue;
    slot->Add(name, view, s->size, s->border);
    SDL_FreeSurface(view);
  }
  return slot.get();
}

}  // namespace

void Sprites::SetCacheFolder(const std::filesystem::path& folder) { Atlases().cacheFolder = folder; }
std::filesystem::path Sprites::cacheFolder() { return Atlases().cacheFolder; }

void Sprites::LoadAtlasFilesAsync(const std::string& atlasName,
                                  std::vector<std::pair<std::string, std::filesystem::path>> files,
                                  std::function<void(SpriteAtlas*)> done) {
  LoadFiles(atlasName, std::move(files), atlasName != kDefaultAtlas, std::move(done));
}

void Sprites::LoadFiles(const std::string& atlasName, std::vector<std::pair<std::string, std::filesystem::path>> files,
                        bool cached, std::function<void(SpriteAtlas*)> done) {
  // Settings are copied here, on the main thread, because the job must not touch the registry.
  const float scale = Atlases().scale;
  // Atlases added to piecemeal (the default one, after the preload) are not kept: their cache
  // file would hold one piece.
  const std::filesystem::path cache = cached ? Atlases().cacheFolder : std::filesystem::path();
  const bool threads = Instance<AssetWorker>::Require().threaded();
  Instance<AssetWorker>::Require().Run<BuiltAtlas>(
      [atlasName, files = std::move(files), scale, cache, threads] {
        return BuildAtlas(atlasName, files, scale, cache, threads);
      },
      [atlasName, done = std::move(done)](BuiltAtlas& r) {
        for (const auto& note : r.notes) Log::Info("atlas \"{}\": {}", atlasName, note);
        for (const auto& e : r.errors) Log::Error("atlas \"{}\": {}", atlasName, e);
        // Registered before the callback runs, so `done` can already find its sprites by name. It
        // gets the registered atlas, which may be an older one that took in the new pictures.
        SpriteAtlas* atlas = r.atlas ? Install(std::move(r.atlas)) : nullptr;
        if (done) done(atlas);
      });
}

void Sprites::PreloadArtAsync(std::function<void(SpriteAtlas*)> done) {
  std::vector<std::string> keys;
  std::error_code ec;
  const std::filesystem::path art = artFolder();
  // The error code forms end the walk instead of throwing, so an art folder that cannot be opened
  // yields an empty list.
  for (auto it = std::filesystem::recursive_directory_iterator(art, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
    // art/icons/star.svg becomes "icons/star"; generic_string gives forward slashes on every
    // platform.
    std::string key = std::filesystem::relative(it->path(), art).replace_extension().generic_string();
    if (IsValidKey(key)) keys.push_back(key);
  }
  // Directory order is unspecified, and the order of the list decides how pictures are packed and
  // where pages close, so sorting makes that repeatable.
  std::sort(keys.begin(), keys.end());
  std::vector<std::pair<std::string, std::filesystem::path>> files;
  files.reserve(keys.size());
  for (const auto& k : keys) files.emplace_back(k, art / (k + ".svg"));
  // Caching is asked for outright, since LoadAtlasFilesAsync would turn it off for this atlas;
  // here the list is the whole folder, not a piece.
  LoadFiles(kDefaultAtlas, std::move(files), true, std::move(done));
}

void Sprites::ReleaseTextures() {
  for (auto& [_, a] : Atlases().atlases) a->ReleaseTextures();
}

// Every Sprite pointer handed out becomes invalid. The display scale and cache folder are kept.
void Sprites::Clear() {
  Atlases().atlases.clear();
  Atlases().missing.clear();
}

}  // namespace lumen
