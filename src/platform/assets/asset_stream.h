#pragma once
// Assets streamed by key: templates (prefab files under the content's prefabs/ folder, found
// by file name at any depth) and picture atlases (a folder of SVG pictures under art/, named
// by the key, each picture named by its file). A key is a plain name of letters, digits, '_'
// and '-': it is looked up in an index of the two folders and so can never name a file outside
// them. Loading runs on the asset worker; completion always arrives on the main thread in a
// later frame, with the asset or with nothing (null).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lumen {

class GameObject;
class Scene;
class SpriteAtlas;

class AssetStream {
 public:
  using TemplateDone = std::function<void(const GameObject* original)>;
  using AtlasDone = std::function<void(SpriteAtlas* atlas)>;

  /// Folders searched: `prefabs` for templates, `art` for atlases. Empty paths fall back to the
  /// content root's prefabs/ and the sprites' art folder. Clears the index.
  static void SetFolders(const std::filesystem::path& prefabs, const std::filesystem::path& art);

  /// Streams the template `key` for `scene`: the loaded template is kept, outside the world,
  /// until that scene is unloaded, and later requests from the scene are served from it.
  /// `done` gets the template (copy it with Instantiate) or null when the key names nothing.
  static void LoadTemplate(const std::string& key, Scene* scene, TemplateDone done);
  /// Streams the atlas `key` (pictures named by their file names); it stays loaded. `done`
  /// gets the atlas or null when the key names nothing or a picture fails.
  static void LoadAtlas(const std::string& key, AtlasDone done);

  /// True for a plain key (letters, digits, '_', '-'; at most 128 characters).
  static bool IsValidKey(const std::string& key);
  /// Whether the index holds a template / atlas of that key.
  static bool HasTemplate(const std::string& key);
  static bool HasAtlas(const std::string& key);
  /// The keys asked for, oldest first (the last 256), refused and missing ones included; the
  /// driver and tests read it.
  static std::vector<std::string> Requests();
  static void ClearRequests();
  /// Forgets every load under way (their completions then deliver nothing) and the index; for
  /// a fresh engine (tests).
  static void Reset();
  /// Drops the index (the folders are indexed again at the next request).
  static void Reindex();
};

}  // namespace lumen
