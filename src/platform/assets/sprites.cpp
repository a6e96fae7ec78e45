#include "platform/assets/sprites.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/asset_worker.h"
#include "platform/assets/svg_rasterizer.h"
#include "platform/core/data_paths.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_dispatcher.h"

#include <cctype>

namespace lumen {

namespace {
struct SpriteRegistry {
  float scale = 1;
  std::map<std::string, std::unique_ptr<SpriteAtlas>> atlases;
  std::set<std::string> missing;  // logged once
};
SpriteRegistry& Atlases() {
  static SpriteRegistry s;
  return s;
}
constexpr const char* kDefaultAtlas = "art";
}  // namespace

std::filesystem::path Sprites::artFolder() { return DataPaths::Get().artFolder(); }
void Sprites::SetDisplayScale(float scale) { Atlases().scale = scale > 0 ? scale : 1; }
float Sprites::displayScale() { return Atlases().scale; }

bool Sprites::IsValidKey(const std::string& key) {
  if (key.empty() || key.front() == '/' || key.back() == '/') return false;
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

SpriteAtlas& Sprites::CreateAtlas(const std::string& atlasName) {
  auto& slot = Atlases().atlases[atlasName];
  if (!slot) slot = std::make_unique<SpriteAtlas>(atlasName);
  return *slot;
}

Sprite* Sprites::Get(const std::string& name) {
  if (name.empty()) return nullptr;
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
  SDL_FreeSurface(img.surface);
  return s;
}

void Sprites::LoadAtlasAsync(const std::string& atlasName, std::vector<std::string> keys,
                             std::function<void(SpriteAtlas*)> done) {
  for (const auto& k : keys)
    if (!IsValidKey(k)) {
      Log::Error("atlas \"{}\": key \"{}\" refused: a sprite key names art inside the art folder", atlasName, k);
      if (done) MainThreadDispatcher::Post([done] { done(nullptr); });
      return;
    }
  std::vector<std::pair<std::string, std::filesystem::path>> files;
  for (const auto& k : keys) files.emplace_back(k, artFolder() / (k + ".svg"));
  LoadAtlasFilesAsync(atlasName, std::move(files), std::move(done));
}

void Sprites::LoadAtlasFilesAsync(const std::string& atlasName,
                                  std::vector<std::pair<std::string, std::filesystem::path>> files,
                                  std::function<void(SpriteAtlas*)> done) {
  // Owns its pictures: a result never handed over (the dispatcher dropped at shutdown) frees them too.
  struct Result {
    std::vector<std::pair<std::string, RasterImage>> images;
    Result() = default;
    Result(Result&& o) noexcept : images(std::move(o.images)) { o.images.clear(); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    ~Result() {
      for (auto& [k, img] : images)
        if (img.surface) SDL_FreeSurface(img.surface);
    }
  };
  float scale = Atlases().scale;
  Instance<AssetWorker>::Require().Run<Result>(
      [files = std::move(files), scale] {
        Result r;
        for (const auto& [name, file] : files) r.images.emplace_back(name, SvgRasterizer::Rasterize(file, scale));
        return r;
      },
      [atlasName, done = std::move(done)](Result& r) {
        bool ok = true;
        for (auto& [k, img] : r.images)
          if (!img.surface) {
            Log::Error("atlas \"{}\": {}", atlasName, img.error);
            ok = false;
          }
        SpriteAtlas* atlas = nullptr;
        if (ok) {
          atlas = &CreateAtlas(atlasName);
          for (auto& [k, img] : r.images) atlas->Add(k, img.surface, img.size, img.border);
        }
        if (done) done(atlas);
      });
}

void Sprites::PreloadArtAsync(std::function<void(SpriteAtlas*)> done) {
  std::vector<std::string> keys;
  std::error_code ec;
  const std::filesystem::path art = artFolder();
  for (auto it = std::filesystem::recursive_directory_iterator(art, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
    std::string key = std::filesystem::relative(it->path(), art).replace_extension().generic_string();
    if (IsValidKey(key)) keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  LoadAtlasAsync(kDefaultAtlas, std::move(keys), std::move(done));
}

void Sprites::ReleaseTextures() {
  for (auto& [_, a] : Atlases().atlases) a->ReleaseTextures();
}

void Sprites::Clear() {
  Atlases().atlases.clear();
  Atlases().missing.clear();
}

}  // namespace lumen
