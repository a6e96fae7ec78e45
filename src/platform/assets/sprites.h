#pragma once
// Sprites by name. Art is authored as SVG under the content's art/ folder and rasterised at the
// display scale: synchronously on first use by name, or a whole atlas on the asset worker.
// Names are asset keys ("button", "icons/star"), never paths: a key that would leave the art
// folder is refused. Main thread only (except the worker's own rasterising).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/sprite.h"
#include "platform/assets/sprite_atlas.h"

namespace lumen {

class Sprites {
 public:
  /// DataPaths' art folder.
  static std::filesystem::path artFolder();
  /// Device pixels per reference pixel (2 on a high-density display); affects new rasters only.
  static void SetDisplayScale(float scale);
  static float displayScale();

  /// "name" (any loaded atlas, else art/name.svg loaded into the "art" atlas now) or
  /// "atlas/name". Null (logged once per name) when there is no such art.
  static Sprite* Get(const std::string& name);
  /// Rasterises art/<key>.svg for each key on the asset worker (on a few threads) and packs
  /// them into the atlas named `atlasName` (made, or added to: sprites it holds already stay as
  /// they are); `done` runs on the main thread with the atlas (null when any key failed).
  static void LoadAtlasAsync(const std::string& atlasName, const std::vector<std::string>& keys,
                             std::function<void(SpriteAtlas*)> done);
  /// As LoadAtlasAsync for pictures given as (sprite name, SVG file) pairs; the caller vouches
  /// for the files (they come from an index of the content, never from outside input). Any atlas
  /// but the "art" one is kept in the cache folder when there is one.
  static void LoadAtlasFilesAsync(const std::string& atlasName,
                                  std::vector<std::pair<std::string, std::filesystem::path>> files,
                                  std::function<void(SpriteAtlas*)> done);
  /// Every SVG of the art folder into the "art" atlas on the asset worker, from the cache folder
  /// when it holds these pictures at this scale; `done` runs on the main thread. Art asked for
  /// by name before then is rasterised on the spot.
  static void PreloadArtAsync(std::function<void(SpriteAtlas*)> done);
  /// Where packed atlases are kept between runs (the preload's and streamed ones); empty keeps
  /// none (the default: tests).
  static void SetCacheFolder(const std::filesystem::path& folder);
  static std::filesystem::path cacheFolder();
  static SpriteAtlas* FindAtlas(const std::string& atlasName);
  /// Adds a ready atlas (tests and code-made art).
  static SpriteAtlas& CreateAtlas(const std::string& atlasName);
  /// Frees the GPU side of every atlas (before a renderer goes away).
  static void ReleaseTextures();
  /// Drops every atlas (tests).
  static void Clear();
  /// True when `key` is a plain relative key inside the art folder.
  static bool IsValidKey(const std::string& key);

 private:
  static void LoadFiles(const std::string& atlasName, std::vector<std::pair<std::string, std::filesystem::path>> files,
                        bool cached, std::function<void(SpriteAtlas*)> done);
};

}  // namespace lumen
