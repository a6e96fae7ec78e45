#include "platform/save/save_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/save/save_paths.h"

namespace lumen {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kMagic = "lumen-journal 1\n";
constexpr std::string_view kEnd = "end\n";

struct Journal {
  std::recursive_mutex mutex;
  int depth = 0;
  std::thread::id owner;
  fs::path root;
  // Relative path → newest content, held until a commit reaches the disk.
  std::map<std::string, std::string> held;
  bool committing = false;
  // A journal of ours is still on disk (its files were not all replaced, or it could not be
  // removed): every later commit goes through a new journal so a restart never replays old data.
  bool onDisk = false;
  std::string lastError;
  // What the outermost commit runs first (stores that hold changes in memory write them in).
  std::vector<std::function<void()>> beforeCommit;
};

Journal& J() {
  static Journal j;
  return j;
}

bool SyncFolder(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool RemoveJournal(const fs::path& path, std::string& error) {
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) {
    error = "removing " + path.string() + " failed: " + ec.message();
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

// Writes everything held; the caller holds the lock.
bool CommitHeld(Journal& j, std::string& error) {
  if (j.held.empty()) return true;
  j.committing = true;
  bool ok = true;
  if (j.held.size() == 1 && !j.onDisk) {
    const auto& [rel, data] = *j.held.begin();
    ok = TryWriteFileAtomicUnstaged(j.root / rel, data, error);
  } else {
    std::vector<save_journal::Entry> entries;
    for (const auto& [rel, data] : j.held) entries.push_back({rel, data});
    const fs::path journal = save_journal::PathIn(j.root);
    // The journal reaching the disk is the commit; everything after it is replayed at start.
    ok = TryWriteFileAtomicUnstaged(journal, save_journal::Encode(entries), error);
    if (ok) j.onDisk = true;
    for (auto it = j.held.begin(); ok && it != j.held.end(); ++it)
      ok = TryWriteFileAtomicUnstaged(j.root / it->first, it->second, error);
    if (ok) ok = RemoveJournal(journal, error);
    if (ok) j.onDisk = false;
  }
  j.committing = false;
  if (ok) {
    if (!j.lastError.empty()) Log::Info("held saves written again");
    j.held.clear();
    j.lastError.clear();
  }
  return ok;
}

void ReportFailure(Journal& j, const std::string& error) {
  if (error == j.lastError) return;
  j.lastError = error;
  Log::Error("cannot commit {} save file(s) together: {}; they stay in memory and are written again with the next save",
             j.held.size(), error);
}

// What an action changes: the records in saves/ and the state files beside them (preferences,
// store receipts). Anything else written meanwhile (a screenshot, logs) goes straight out.
bool IsSaveFile(const fs::path& rel) {
  if (rel.empty() || rel.is_absolute() || *rel.begin() == ".." || *rel.begin() == ".") return false;
  if (*rel.begin() == "saves") return std::next(rel.begin()) != rel.end();
  return std::next(rel.begin()) == rel.end() && rel.extension() == ".json";
}

std::optional<bool> Stage(const fs::path& path, std::string_view data, std::string& error) {
  Journal& j = J();
  std::lock_guard lock(j.mutex);
  if (j.committing || j.owner != std::this_thread::get_id()) return std::nullopt;
  if (j.depth == 0 && j.held.empty()) return std::nullopt;
  fs::path rel = path.lexically_normal().lexically_relative(j.root);
  if (!IsSaveFile(rel)) return std::nullopt;
  j.held[rel.string()] = std::string(data);
  if (j.depth > 0) return true;
  // A write after a failed commit goes out together with what that commit still holds.
  if (CommitHeld(j, error)) return true;
  ReportFailure(j, error);
  return false;
}

[[maybe_unused]] const bool kInstalled = [] {
  SetWriteStage(&Stage);
  return true;
}();

// "<n> <m>\n" at `pos`.
bool ReadSizes(std::string_view text, size_t& pos, size_t& a, size_t& b) {
  const char* p = text.data() + pos;
  const char* end = text.data() + text.size();
  auto r = std::from_chars(p, end, a);
  if (r.ec != std::errc() || r.ptr == end || *r.ptr != ' ') return false;
  r = std::from_chars(r.ptr + 1, end, b);
  if (r.ec != std::errc() || r.ptr == end || *r.ptr != '\n') return false;
  pos = static_cast<size_t>(r.ptr + 1 - text.data());
  return true;
}

bool StaysInside(const std::string& rel) {
  if (rel.empty() || rel.find('\0') != std::string::npos) return false;
  const fs::path p(rel);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}
}  // namespace

SaveTransaction::SaveTransaction() {
  Journal& j = J();
  std::lock_guard lock(j.mutex);
  if (j.depth == 0 && j.held.empty()) {
    j.owner = std::this_thread::get_id();
    j.root = SavePaths::DataDir().lexically_normal();
  }
  ++j.depth;
}

SaveTransaction::~SaveTransaction() {
  if (open_) Commit();
}

bool SaveTransaction::Commit() {
  if (!open_) return true;
  open_ = false;
  Journal& j = J();
  std::lock_guard lock(j.mutex);
  // Preferences changed by the action are part of it, not of the end-of-frame flush.
  if (j.depth == 1)
    for (const auto& hook : j.beforeCommit) hook();
  if (--j.depth > 0) return true;
  std::string error;
  if (CommitHeld(j, error)) return true;
  ReportFailure(j, error);
  return false;
}

namespace save_journal {

void AddBeforeCommit(std::function<void()> hook) {
  Journal& j = J();
  std::lock_guard lock(j.mutex);
  j.beforeCommit.push_back(std::move(hook));
}

fs::path PathIn(const fs::path& dataDir) { return dataDir / "saves.journal"; }

bool Flush() {
  Journal& j = J();
  std::lock_guard lock(j.mutex);
  if (j.depth > 0 || j.held.empty()) return j.held.empty();
  std::string error;
  if (CommitHeld(j, error)) return true;
  ReportFailure(j, error);
  return false;
}

bool Gathering() {
  Journal& j = J();
  std::lock_guard lock(j.mutex);
  return j.depth > 0 || !j.held.empty();
}

void Recover(const fs::path& dataDir) {
  Journal& j = J();
  std::lock_guard lock(j.mutex);
  // A journal this process still owns is newer than anything a replay could bring.
  if (j.depth > 0 || !j.held.empty() || j.onDisk) return;
  const fs::path path = PathIn(dataDir);
  RemoveStaleTemporaries(path);
  std::error_code ec;
  if (!fs::exists(path, ec)) return;
  std::string why;
  std::vector<Entry> entries;
  if (auto size = fs::file_size(path, ec); !ec && size > kMaxStateFileBytes * 8)
    why = "is " + std::to_string(size) + " bytes, more than a commit ever takes";
  else if (auto text = ReadFile(path))
    Decode(*text, entries, why);
  else
    why = "cannot be read";
  if (!why.empty()) {
    const fs::path aside = MoveAside(path);
    Log::Error("the unfinished commit {} {}; nothing of it was applied{}", path.string(), why,
               aside.empty() ? "" : ", it is kept in " + aside.string());
    return;
  }
  std::string error;
  for (const Entry& e : entries) {
    if (!TryWriteFileAtomicUnstaged(dataDir / e.path, e.data, error)) {
      Log::Error("cannot finish the unfinished commit {}: {}; it is tried again at the next start", path.string(),
                 error);
      return;
    }
  }
  if (!RemoveJournal(path, error)) Log::Error("{}", error);
  Log::Info("finished an unfinished commit of {} file(s) from {}", entries.size(), path.string());
}

std::string Encode(const std::vector<Entry>& entries) {
  std::string out(kMagic);
  out += std::to_string(entries.size()) + "\n";
  for (const Entry& e : entries) {
    out += std::to_string(e.path.size()) + " " + std::to_string(e.data.size()) + "\n";
    out += e.path;
    out += e.data;
    out += "\n";
  }
  out += kEnd;
  return out;
}

bool Decode(std::string_view text, std::vector<Entry>& out, std::string& why) {
  out.clear();
  auto fail = [&](const char* reason) {
    out.clear();
    why = reason;
    return false;
  };
  if (!text.starts_with(kMagic)) return fail("is not a journal of this game");
  size_t pos = kMagic.size();
  size_t count = 0;
  {
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data() + pos, end, count);
    if (r.ec != std::errc() || r.ptr == end || *r.ptr != '\n') return fail("has no file count");
    pos = static_cast<size_t>(r.ptr + 1 - text.data());
  }
  // Every entry takes at least a few bytes: a larger count is damage, not a reason to reserve.
  if (count > text.size() / 4) return fail("has a file count larger than the journal");
  for (size_t i = 0; i < count; ++i) {
    size_t pathLen = 0, dataLen = 0;
    if (!ReadSizes(text, pos, pathLen, dataLen)) return fail("has a damaged entry header");
    if (pathLen > text.size() - pos || dataLen > text.size() - pos - pathLen ||
        text.size() - pos - pathLen - dataLen < 1)
      return fail("ends inside an entry");
    Entry e{std::string(text.substr(pos, pathLen)), std::string(text.substr(pos + pathLen, dataLen))};
    pos += pathLen + dataLen;
    if (text[pos++] != '\n') return fail("has a damaged entry");
    if (!StaysInside(e.path)) return fail("names a file outside its folder");
    out.push_back(std::move(e));
  }
  if (text.substr(pos) != kEnd) return fail("has no proper end");
  return true;
}

}  // namespace save_journal
}  // namespace lumen
