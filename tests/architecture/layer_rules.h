#pragma once
// Reads src/layers.txt and checks #include "..." lines against it.
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lumen::arch {

struct Layers {
  /// Folders in the order declared (lowest first).
  std::vector<std::string> order;
  /// Everything each folder may include besides itself: its line and all that reaches.
  std::map<std::string, std::set<std::string>> reach;
  bool Declared(const std::string& folder) const { return reach.count(folder) > 0; }
  bool Allows(const std::string& from, const std::string& to) const;
};

/// Parses the table; a folder may only build on folders declared above it, so the table has no
/// cycle. Returns false with `error` (naming the line) otherwise.
bool ParseLayers(std::istream& in, Layers& out, std::string& error);

/// The folder a path under src/ belongs to: "platform/<module>" for engine files, else the first
/// component ("shell"); empty for a file at the top of src/ or src/platform/.
std::string FolderOf(const std::string& srcRelativePath);

struct Violation {
  std::string file;     // relative to src/
  std::string include;  // as written
  std::string why;
  /// "file include": the form the list of known violations uses.
  std::string Key() const { return file + " " + include; }
};

/// Checks one include line of `file` (relative to src/). `exists` says whether a path relative
/// to src/ names a file there; includes that name no file under src/ (other libraries) pass.
std::vector<Violation> CheckInclude(const Layers& layers, const std::string& file, const std::string& include,
                                    const std::function<bool(const std::string&)>& exists);

/// The quoted includes of a source text, in order.
std::vector<std::string> QuotedIncludes(std::istream& text);

/// Every violation under `srcDir` (headers and sources).
std::vector<Violation> CheckTree(const Layers& layers, const std::filesystem::path& srcDir);

}  // namespace lumen::arch
