/*
 * Finds or makes the copy of a damaged file that sits beside it under a ".corrupt-" name.
 * KeepAsideCopy asks FindAsideCopy first and calls CopyAside only when no sibling holds the same
 * bytes. A sibling has to match by name prefix, then size, then content, so the full read in
 * SameBytes comes last.
 */
#include "platform/save/aside_copy.h"

#include <fstream>
#include <string>

#include "platform/core/atomic_file.h"

namespace lumen {
namespace fs = std::filesystem;

namespace {
bool SameBytes(const fs::path& a, const fs::path& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  if (!fa || !fb) return false;
  char ba[65536], bb[65536];
  for (;;) {
    fa.read(ba, sizeof ba);
    fb.read(bb, sizeof bb);
    if (fa.gcount() != fb.gcount()) return false;
    if (std::char_traits<char>::compare(ba, bb, static_cast<size_t>(fa.gcount())) != 0) return false;
    // Two equal 70000-byte files give 65536 bytes, then 4464 with end of file on both; a read
    // error without end of file counts as different.
    if (fa.gcount() == 0 || !fa || !fb) return fa.eof() && fb.eof();
  }
}
}  // namespace

fs::path FindAsideCopy(const fs::path& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return {};
  const std::string prefix = path.filename().string() + ".corrupt-";
  fs::directory_iterator it(path.parent_path().empty() ? fs::path(".") : path.parent_path(), ec);
  if (ec) return {};
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    // Sizes first: a differing copy is almost always told apart without reading it.
    if (auto s = fs::file_size(entry.path(), ec); ec || s != size) continue;
    if (SameBytes(path, entry.path())) return entry.path();
  }
  return {};
}

fs::path KeepAsideCopy(const fs::path& path) {
  if (auto existing = FindAsideCopy(path); !existing.empty()) return existing;
  return CopyAside(path);
}

}  // namespace lumen
