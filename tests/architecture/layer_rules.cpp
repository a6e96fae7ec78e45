/*
 * Turns a text table of folders into the full set of folders each may include, then holds the
 * quoted includes of a source tree to it. ParseLayers fills a Layers, which the checks only read.
 * CheckTree walks the tree, QuotedIncludes pulls the include lines out of each file, and
 * CheckInclude resolves each one to a path, reduces both ends to folders with FolderOf and asks
 * Layers::Allows. Paths passed between these steps are relative to the source root and use forward
 * slashes.
 */
#include "layer_rules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace lumen::arch {

namespace {
std::string Trim(const std::string& s) {
  // Stripping '\r' lets a table with Windows line ends parse the same, since getline removes only
  // the '\n'.
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}
}  // namespace

// A folder's own name is not in its reach set, so the equality test has to come first. An
// undeclared `from` reaches nothing but itself.
bool Layers::Allows(const std::string& from, const std::string& to) const {
  if (from == to) return true;
  auto it = reach.find(from);
  return it != reach.end() && it->second.count(to) > 0;
}

// Stops at the first bad line, leaving in `out` the folders read before it, so use `out` only when
// this returns true.
bool ParseLayers(std::istream& in, Layers& out, std::string& error) {
  out = {};
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const auto colon = line.find(':');
    const std::string where = "line " + std::to_string(n) + ": ";
    if (colon == std::string::npos) {
      error = where + "expected 'folder: folders it builds on'";
      return false;
    }
    const std::string folder = Trim(line.substr(0, colon));
    if (folder.empty() || out.Declared(folder)) {
      error = where + (folder.empty() ? "no folder named" : "'" + folder + "' is declared twice");
      return false;
    }
    std::set<std::string> reach;
    std::istringstream deps(line.substr(colon + 1));
    for (std::string dep; deps >> dep;) {
      std::vector<std::string> named;
      // "platform" is shorthand for the engine modules declared so far; a module added below this
      // line is not included in it.
      if (dep == "platform") {
        for (const auto& f : out.order)
          if (f.rfind("platform/", 0) == 0) named.push_back(f);
      } else if (out.Declared(dep)) {
        named.push_back(dep);
      } else {
        error = where + "'" + folder + "' builds on '" + dep + "', which is not declared above it";
        return false;
      }
      for (const auto& d : named) {
        reach.insert(d);
        // The sets of folders above are already complete, so one level of copying gives the whole
        // closure: with ui on render and render on core, ui gets both.
        reach.insert(out.reach[d].begin(), out.reach[d].end());
      }
    }
    out.order.push_back(folder);
    // Stored only after its dependencies are resolved, so a folder that names itself is rejected
    // as not declared above.
    out.reach[folder] = std::move(reach);
  }
  if (out.order.empty()) {
    error = "no folders declared";
    return false;
  }
  return true;
}

std::string FolderOf(const std::string& srcRelativePath) {
  std::vector<std::string> parts;
  for (const auto& p : fs::path(srcRelativePath).lexically_normal()) parts.push_back(p.string());
  if (parts.size() < 2) return {};
  // "platform/stray.h" has two parts and no module, so it gets the empty name; "platform/ui/x.h"
  // gives "platform/ui".
  if (parts[0] == "platform") return parts.size() < 3 ? std::string() : "platform/" + parts[1];
  return parts[0];
}

std::vector<Violation> CheckInclude(const Layers& layers, const std::string& file, const std::string& include,
                                    const std::function<bool(const std::string&)>& exists) {
  const std::string from = FolderOf(file);
  const fs::path dir = fs::path(file).parent_path();
  // The compiler looks beside the including file first, then on the include path (src/ and
  // the staging folders that mirror it).
  std::string target;
  const std::string beside = (dir / include).lexically_normal().generic_string();
  // A normalised path that still starts with ".." has climbed above the source root, so it is not
  // looked up there.
  if (beside.rfind("..", 0) != 0 && exists(beside)) {
    target = beside;
    if (FolderOf(beside) != from || include.find("..") != std::string::npos)
      return {{file, include, "a relative include that leaves its folder: include it by its path from src/"}};
  } else if (exists(include)) {
    target = include;
  } else if (include.find("..") != std::string::npos) {
    return {{file, include, "a relative include that leaves src/"}};
  } else {
    return {};  // another library's header
  }
  const std::string to = FolderOf(target);
  // Tested before Allows, which would let an undeclared folder include its own headers unnoticed.
  if (!layers.Declared(from)) return {{file, include, "'" + from + "' is not in src/layers.txt"}};
  if (layers.Allows(from, to)) return {};
  return {{file, include, "'" + from + "' may not include '" + to + "' (src/layers.txt)"}};
}

std::vector<std::string> QuotedIncludes(std::istream& text) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> out;
  std::smatch m;
  for (std::string line; std::getline(text, line);)
    if (std::regex_search(line, m, kInclude)) out.push_back(m[1]);
  return out;
}

std::vector<Violation> CheckTree(const Layers& layers, const fs::path& srcDir) {
  std::vector<Violation> out;
  const auto exists = [&](const std::string& rel) { return fs::is_regular_file(srcDir / rel); };
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(srcDir)) {
    const auto ext = e.path().extension();
    if (e.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".hpp" || ext == ".inl")) files.push_back(e.path());
  }
  // Directory iteration has no fixed order; sorting keeps the reports the same from run to run.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    const std::string rel = path.lexically_relative(srcDir).generic_string();
    std::ifstream in(path);
    for (const auto& inc : QuotedIncludes(in))
      for (auto& v : CheckInclude(layers, rel, inc, exists)) out.push_back(std::move(v));
  }
  return out;
}

}  // namespace lumen::arch
