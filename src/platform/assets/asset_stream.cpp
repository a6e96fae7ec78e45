/*
 * Finds templates and picture atlases by key in a lazily built index and hands them to callbacks.
 * A template request passes the key check, the index and the scene's holder, then joins a waiting
 * list; the first waiter starts the read on the worker, and the main thread builds the template,
 * stores it in each waiting holder and calls the waiters. Atlas requests follow the same pattern
 * but end in the sprite system. The index, waiting lists and generation counter live in one
 * unlocked static, so the worker's part uses just its captured values.
 */
#include "platform/assets/asset_stream.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "platform/core/asset_worker.h"
#include "platform/assets/sprite_atlas.h"
#include "platform/assets/sprite_user.h"
#include "platform/assets/sprites.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_dispatcher.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_file.h"
#include "platform/core/content_root.h"

namespace lumen {

namespace fs = std::filesystem;

/// Holds a scene's streamed templates; it lives on a hidden root of that scene, so the
/// templates go when the scene goes.
class StreamedAssets : public Component {
 public:
  // Owns the templates by key; callbacks get a plain pointer that is valid only while this
  // component lives.
  std::map<std::string, std::unique_ptr<GameObject>> templates;
};

LUMEN_COMPONENT(StreamedAssets) { t.Base<Component>(); }

namespace {

// What the last scan found. An empty result also counts as built, so a missing folder is not
// scanned again until Reindex().
struct Index {
  bool built = false;
  std::map<std::string, fs::path> templates;
  // Atlas key to its pictures, as pairs of name and file sorted by name.
  std::map<std::string, std::vector<std::pair<std::string, fs::path>>> atlases;
};

struct State {
  fs::path prefabs, art;
  Index index;
  // Requests waiting for a load already under way: one load per key at a time.
  std::map<std::string, std::vector<std::pair<Ref<GameObject>, AssetStream::TemplateDone>>> pendingTemplates;
  std::map<std::string, std::vector<AssetStream::AtlasDone>> pendingAtlases;
  std::vector<std::string> requests;
  // Loads started before a Reset() finish into nothing: their requesters are gone.
  std::uint64_t generation = 0;
};

State& S() {
  static State s;
  return s;
}

constexpr const char* kHolderName = "[StreamedAssets]";

// Worked out again at each scan, so an unset folder follows the content root of that moment.
fs::path PrefabFolder() { return S().prefabs.empty() ? ContentRoot::Get() / "prefabs" : S().prefabs; }
fs::path ArtFolder() { return S().art.empty() ? Sprites::artFolder() : S().art; }

// Only regular files whose real location stays inside `root` are indexed: a link that points
// elsewhere is not content.
bool Inside(const fs::path& root, const fs::path& file) {
  std::error_code ec;
  // Both paths are resolved first, so links and ".." are gone before they are compared.
  fs::path r = fs::weakly_canonical(root, ec);
  if (ec) return false;
  fs::path f = fs::weakly_canonical(file, ec);
  if (ec) return false;
  // Compares whole path components: with root /c/art, /c/art/a/b.svg uses up the root and passes,
  // while /c/art2/b.svg differs at the third component and fails.
  auto [a, b] = std::mismatch(r.begin(), r.end(), f.begin(), f.end());
  return a == r.end();
}

void BuildIndex() {
  Index& idx = S().index;
  if (idx.built) return;
  idx = Index{};
  // Set before the scan, so a folder that cannot be read costs one attempt and not one per
  // request.
  idx.built = true;
  std::error_code ec;
  const fs::path prefabs = PrefabFolder();
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(prefabs, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  // Directory order is unspecified; sorting makes the same file win on each scan when two share a
  // key, because emplace keeps the first.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::string key = f.stem().string();
    if (!AssetStream::IsValidKey(key) || !Inside(prefabs, f)) continue;
    auto [at, added] = idx.templates.emplace(key, f);
    if (!added) Log::Error("asset key \"{}\" names two templates: {} and {}; the first is used", key,
                           at->second.string(), f.string());
  }
  ec.clear();
  const fs::path art = ArtFolder();
  for (auto it = fs::recursive_directory_iterator(art, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_directory()) continue;
    std::string key = it->path().filename().string();
    // Only folders with "_thumbs" in their name become atlases; other art folders are passed over.
    if (!AssetStream::IsValidKey(key) || key.find("_thumbs") == std::string::npos || !Inside(art, it->path()))
      continue;
    std::vector<std::pair<std::string, fs::path>> pictures;
    std::error_code ec2;
    for (const auto& e : fs::directory_iterator(it->path(), ec2))
      if (e.is_regular_file() && e.path().extension() == ".svg" && AssetStream::IsValidKey(e.path().stem().string()) &&
          Inside(art, e.path()))
        pictures.emplace_back(e.path().stem().string(), e.path());
    std::sort(pictures.begin(), pictures.end());
    // A folder without usable pictures stays out of the index, so HasAtlas() is false for it.
    if (!pictures.empty()) idx.atlases.emplace(key, std::move(pictures));
  }
}

// Records the key before judging it, so refused keys show up in Requests() too. At 256 entries the
// oldest is dropped first, which keeps the list at that size.
bool Refused(const std::string& key) {
  auto& r = S().requests;
  if (r.size() >= 256) r.erase(r.begin());
  r.push_back(key);
  if (AssetStream::IsValidKey(key)) return false;
  Log::Error("asset key \"{}\" refused: a key is a plain name inside the content's asset folders", key);
  return true;
}

// Finds the scene's holder by root name and component together; with `create` false a scene
// without one gives null.
StreamedAssets* HolderOf(Scene* scene, bool create) {
  if (!scene) return nullptr;
  for (GameObject* root : scene->GetRootGameObjects())
    if (root->name == kHolderName)
      if (auto* h = root->GetComponent<StreamedAssets>()) return h;
  if (!create) return nullptr;
  GameObject* go = GameObject::CreateInScene(kHolderName, scene);
  return go->AddComponent<StreamedAssets>();
}

// Delivers to every request waiting on `key`: each gets the holder's template of its own scene.
void Deliver(const std::string& key) {
  // The list is taken out before any callback runs, so a callback that asks for the same key
  // starts a new list and does not alter the one being walked.
  auto node = S().pendingTemplates.extract(key);
  if (node.empty()) return;
  for (auto& [holderObject, done] : node.mapped()) {
    // Stays null when the scene's holder is gone or has no such template, and the requester is
    // told so.
    const GameObject* original = nullptr;
    if (GameObject* h = holderObject.get())
      if (auto* holder = h->GetComponent<StreamedAssets>())
        if (auto it = holder->templates.find(key); it != holder->templates.end()) original = it->second.get();
    if (done) done(original);
  }
}

// Sprite keys a template draws that no atlas holds yet.
void MissingSprites(const GameObject& go, std::set<std::string>& out) {
  // Walks the whole tree and adds each key once, skipping dead components and keys that are empty
  // or invalid.
  for (const auto& c : go.components()) {
    const auto* user = dynamic_cast<const SpriteUser*>(c.get());
    if (!user || !c->alive()) continue;
    const std::string& key = user->spriteKey();
    if (!key.empty() && Sprites::IsValidKey(key)) {
      SpriteAtlas* art = Sprites::FindAtlas("art");
      if (!art || !art->Find(key)) out.insert(key);
    }
  }
  for (const auto& c : go.children()) MissingSprites(*c, out);
}

}  // namespace

void AssetStream::SetFolders(const fs::path& prefabs, const fs::path& art) {
  S().prefabs = prefabs;
  S().art = art;
  Reset();
}

void AssetStream::Reset() {
  // Requests still waiting are dropped without a call to their callbacks.
  Reindex();
  S().pendingTemplates.clear();
  S().pendingAtlases.clear();
  // Without this step a read begun before the reset could answer new requests made under the same
  // key.
  ++S().generation;
}

std::vector<std::string> AssetStream::Requests() { return S().requests; }
void AssetStream::ClearRequests() { S().requests.clear(); }

void AssetStream::Reindex() { S().index = Index{}; }

bool AssetStream::IsValidKey(const std::string& key) {
  if (key.empty() || key.size() > 128) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    // Dots and slashes fail here, so "../x" is refused. The cast matters because isalnum is
    // undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

bool AssetStream::HasTemplate(const std::string& key) {
  BuildIndex();
  return S().index.templates.count(key) > 0;
}

bool AssetStream::HasAtlas(const std::string& key) {
  BuildIndex();
  return S().index.atlases.count(key) > 0;
}

void AssetStream::LoadTemplate(const std::string& key, Scene* scene, TemplateDone done) {
  // Posted and not called directly, so the caller's code after LoadTemplate() runs before its
  // callback does.
  auto nothing = [done] {
    if (done) MainThreadDispatcher::Post([done] { done(nullptr); });
  };
  if (Refused(key)) return nothing();
  BuildIndex();
  auto found = S().index.templates.find(key);
  if (found == S().index.templates.end()) {
    Log::Info("asset \"{}\" is not in the content", key);
    return nothing();
  }
  StreamedAssets* holder = HolderOf(scene, true);
  if (!holder) {
    Log::Error("asset \"{}\": no scene to keep it for", key);
    return nothing();
  }
  Ref<GameObject> holderObject(holder->gameObject());
  // The list doubles as the mark of a load under way: the request that makes its size 1 starts the
  // work, later ones only append.
  auto& waiting = S().pendingTemplates[key];
  waiting.emplace_back(holderObject, std::move(done));
  if (waiting.size() > 1) return;  // joins the load under way
  const std::uint64_t gen = S().generation;
  // The scene already keeps this template, so no file is read; the answer still goes through the
  // dispatcher.
  if (holder->templates.count(key)) {
    MainThreadDispatcher::Post([key, gen] {
      if (gen == S().generation) Deliver(key);
    });
    return;
  }
  struct Read {
    nlohmann::json doc;
    std::string error;
  };
  // Copied out of the index, since Reindex() may drop the entry while the worker reads.
  fs::path file = found->second;
  Instance<AssetWorker>::Require().Run<Read>(
      [file, key] {
        Read r;
        try {
          r.doc = SceneFile::Read(file, key);
        } catch (const std::exception& e) {
          // Read errors cross to the main thread as text and are logged there, together with build
          // errors.
          r.error = e.what();
        }
        return r;
      },
      [key, gen](Read& r) {
        if (gen != S().generation) return;
        std::unique_ptr<GameObject> original;
        if (r.error.empty()) {
          try {
            original = SceneFile::BuildTemplate(r.doc, key);
          } catch (const std::exception& e) {
            r.error = e.what();
          }
        }
        if (!original) {
          Log::Error("asset \"{}\" cannot be loaded: {}", key, r.error);
          // A waiting scene without a copy of its own gets null from this.
          Deliver(key);
          return;
        }
        // Every scene waiting gets its own kept copy of the template.
        std::set<std::string> sprites;
        // Has to come before the loop below, which moves `original` away.
        MissingSprites(*original, sprites);
        bool first = true;
        for (auto& [holderObject, _] : S().pendingTemplates[key])
          if (GameObject* h = holderObject.get())
            if (auto* holder = h->GetComponent<StreamedAssets>(); holder && !holder->templates.count(key)) {
              // With two requests from scene A and one from scene B, A's first takes the original,
              // A's second is skipped because the key is now there, and B gets a second build from
              // the same document.
              if (first) {
                holder->templates[key] = std::move(original);
                first = false;
              } else {
                holder->templates[key] = SceneFile::BuildTemplate(r.doc, key);
              }
            }
        if (sprites.empty()) return Deliver(key);
        // The pictures it draws are rasterised on the worker too, before the template is handed out.
        Sprites::LoadAtlasAsync("art", {sprites.begin(), sprites.end()}, [key, gen](SpriteAtlas*) {
          // Checked again because a Reset() may fall between the read and the rasterising. The
          // atlas pointer is ignored, so the template is handed out whatever came of its pictures.
          if (gen == S().generation) Deliver(key);
        });
      });
}

void AssetStream::LoadAtlas(const std::string& key, AtlasDone done) {
  auto nothing = [done] {
    if (done) MainThreadDispatcher::Post([done] { done(nullptr); });
  };
  if (Refused(key)) return nothing();
  // Looked up before the index, so a loaded atlas is served even if no folder carries its name.
  // The posted call finds it anew and does not keep a pointer across frames.
  if (Sprites::FindAtlas(key)) {
    if (done) MainThreadDispatcher::Post([done, key] { done(Sprites::FindAtlas(key)); });
    return;
  }
  BuildIndex();
  auto found = S().index.atlases.find(key);
  if (found == S().index.atlases.end()) {
    Log::Info("atlas \"{}\" is not in the content", key);
    return nothing();
  }
  auto& waiting = S().pendingAtlases[key];
  waiting.push_back(std::move(done));
  if (waiting.size() > 1) return;
  const std::uint64_t gen = S().generation;
  Sprites::LoadAtlasFilesAsync(key, found->second, [key, gen](SpriteAtlas* atlas) {
    if (gen != S().generation) return;
    // Taken out first for the same reason as in Deliver(); all waiters get the same atlas pointer.
    auto node = S().pendingAtlases.extract(key);
    if (node.empty()) return;
    for (auto& d : node.mapped())
      if (d) d(atlas);
  });
}

}  // namespace lumen
