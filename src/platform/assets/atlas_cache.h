#pragma once
// Packed atlases kept on disk between runs, so a start with unchanged art reads its pages instead
// of rasterising every picture. A file is named by its atlas and a key made from every picture's
// name and bytes and the display scale, so changed art or another scale never finds it. A cache
// file is outside input: every field is checked against the pictures asked for and checksums
// cover the tables and each page; anything wrong makes Read fail and the caller rasterises.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumen {

class SpriteAtlas;

class AtlasCache {
 public:
  /// A fast 64-bit hash of bytes (not cryptographic): the key and the file's checksum.
  static std::uint64_t Hash(std::string_view bytes, std::uint64_t seed = 0);
  /// The key of an atlas of these pictures (name, SVG text) rasterised at `scale`.
  static std::uint64_t KeyOf(const std::vector<std::pair<std::string, std::string>>& pictures, float scale);
  /// <folder>/<atlas>-<key in hex>.atlas
  static std::filesystem::path FileFor(const std::filesystem::path& folder, const std::string& atlasName,
                                       std::uint64_t key);

  /// Writes `atlas` under `file` (a temporary file renamed over it) and removes the atlas's files
  /// of other keys beside it. False with `error` on failure; the cache is only ever a shortcut.
  static bool Write(const std::filesystem::path& file, const SpriteAtlas& atlas, std::uint64_t key,
                    std::string& error);
  /// The atlas in `file` when it holds exactly the sprites `pictures` (name, SVG file) under
  /// `key`, else null with `error` saying what was wrong. Its pages are read when first used; a
  /// page found damaged then is rasterised from its pictures at `scale` instead.
  static std::unique_ptr<SpriteAtlas> Read(const std::filesystem::path& file, const std::string& atlasName,
                                           std::uint64_t key,
                                           const std::vector<std::pair<std::string, std::filesystem::path>>& pictures,
                                           float scale, std::string& error);
};

}  // namespace lumen
