/*
 * Replaces whole files by way of a temporary sibling, and also appends, reads, sets damaged files
 * aside and clears leftover temporaries. A replacement first offers its data to the installed
 * stage, and goes to the disk only when there is none or it declines. The disk path runs write,
 * fsync, close, rename and folder fsync in that order, so the target's name never points at data
 * not yet synced. Writes, fsyncs and renames pass through wrappers that count them and can fail on
 * demand, with the counters and the armed fault shared behind one mutex.
 */
#include "platform/core/atomic_file.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/core/log.h"

namespace lumen {
namespace fs = std::filesystem;
using testing::WriteOp;

namespace {
std::atomic<unsigned> gTempCounter{0};
std::atomic<WriteStage> gStage{nullptr};

// `seen` is indexed by the numeric value of WriteOp, so its size must match that enum. Calls are
// counted even while no fault is armed.
struct FaultState {
  std::mutex mutex;
  std::optional<testing::WriteFault> fault;
  std::array<int, 3> seen{};
};

FaultState& Faults() {
  static FaultState state;
  return state;
}

// Counts one call of `op`; true when an armed fault says this call fails (errno is then EIO).
// A fault that ends the process never returns.
bool Injected(WriteOp op) {
  auto& f = Faults();
  std::lock_guard lock(f.mutex);
  int n = ++f.seen[static_cast<size_t>(op)];
  // Equality makes a fault fire once: with nth 3, calls 1 and 2 pass, the third fails and the
  // fourth passes again.
  if (!f.fault || f.fault->op != op || f.fault->nth != n) return false;
  if (f.fault->action == testing::FaultAction::Exit) ::_exit(testing::kFaultExitCode);
  errno = EIO;
  return true;
}

// Counts as one Write however many system calls it takes. A short write just continues: if 4 of 10
// bytes are taken, the next round offers the remaining 6.
bool WriteAll(int fd, std::string_view data) {
  if (Injected(WriteOp::Write)) return false;
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

int Fsync(int fd) { return Injected(WriteOp::Fsync) ? -1 : ::fsync(fd); }
int Rename(const fs::path& from, const fs::path& to) {
  return Injected(WriteOp::Rename) ? -1 : ::rename(from.c_str(), to.c_str());
}

// Always returns false, so a caller can report and return in one statement. `err` is passed by
// value because clean-up calls may overwrite errno first.
bool Fail(std::string& error, const char* step, int err) {
  error = std::string(step) + " failed: " + std::strerror(err);
  return false;
}

// The stamp has one-second resolution, so a second file set aside within the same second gets
// "-1", the next "-2".
fs::path AsideName(const fs::path& path) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  fs::path target = path;
  target += std::string(".corrupt-") + stamp;
  std::error_code ec;
  for (int n = 1; fs::exists(target, ec); ++n) {
    target = path;
    target += std::string(".corrupt-") + stamp + "-" + std::to_string(n);
  }
  return target;
}
}  // namespace

void SetWriteStage(WriteStage stage) { gStage = stage; }

bool TryWriteFileAtomic(const fs::path& path, std::string_view data, std::string& error) {
  // The pointer is loaded once, so the stage tested for null is the one called even if another
  // thread replaces it meanwhile.
  if (WriteStage stage = gStage.load())
    if (std::optional<bool> staged = stage(path, data, error)) return *staged;
  return TryWriteFileAtomicUnstaged(path, data, error);
}

bool TryWriteFileAtomicUnstaged(const fs::path& path, std::string_view data, std::string& error) {
  std::error_code ec;
  fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  fs::create_directories(dir, ec);
  if (ec) return Fail(error, "creating the folder", ec.value());

  // A new name every time: a temporary file left by an earlier failed write is never reused.
  fs::path tmp = path;
  // Being in the target's own folder keeps the rename within one file system, normally a condition
  // for it to work. The pid separates processes and the counter separates writes within this one.
  tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(gTempCounter++);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "open", errno);
  if (!WriteAll(fd, data)) {
    int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return Fail(error, "write", err);
  }
  // A failed fsync may already have marked the pages clean; never retry it, give the write up.
  if (Fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return Fail(error, "fsync", err);
  }
  // The descriptor is not closed again on failure, since its number may already belong to another
  // file.
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return Fail(error, "close", err);
  }
  if (Rename(tmp, path) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return Fail(error, "rename", err);
  }
  // The rename is a change to the folder, so the folder needs its own fsync for the new name to
  // survive a power loss.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return Fail(error, "opening the folder", errno);
  int rc = Fsync(dfd);
  int err = errno;
  ::close(dfd);
  if (rc != 0) return Fail(error, "fsync of the folder", err);
#ifdef __EMSCRIPTEN__
  // In a page the files live in memory until written back to the browser's storage (web/pre.js).
  EM_ASM({ if (Module.lumenPersist) Module.lumenPersist(); });
#endif
  return true;
}

bool WriteFileAtomic(const fs::path& path, std::string_view data) {
  std::string error;
  if (TryWriteFileAtomic(path, data, error)) return true;
  Log::Error("cannot write {}: {}", path.string(), error);
  return false;
}

bool AppendToFile(const fs::path& path, std::string_view data) {
  std::error_code ec;
  // The error code is not checked here: if the folder is still missing, the open below fails and
  // reports it.
  if (!path.parent_path().empty()) fs::create_directories(path.parent_path(), ec);
  std::string error;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  bool ok = fd >= 0 || Fail(error, "open", errno);
  if (ok && !WriteAll(fd, data)) ok = Fail(error, "write", errno);
  if (ok && Fsync(fd) != 0) ok = Fail(error, "fsync", errno);
  if (fd >= 0) ::close(fd);
  if (!ok) Log::Error("cannot append to {}: {}", path.string(), error);
  return ok;
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  // Only a read error counts as failure. An empty file gives an empty string, which callers can
  // tell from nullopt.
  if (in.bad()) return std::nullopt;
  return ss.str();
}

namespace {
fs::path PutAside(const fs::path& path, bool copy) {
  fs::path target = AsideName(path);
  std::error_code ec;
  if (copy) fs::copy_file(path, target, ec);
  else fs::rename(path, target, ec);
  if (!ec) return target;
  Log::Error("cannot {} {}: {}", copy ? "keep a copy of" : "move aside", path.string(), ec.message());
  return {};
}
}  // namespace

fs::path MoveAside(const fs::path& path) { return PutAside(path, false); }
fs::path CopyAside(const fs::path& path) { return PutAside(path, true); }

int RemoveStaleTemporaries(const fs::path& path) {
  const std::string prefix = path.filename().string() + ".tmp-";
  std::error_code ec;
  fs::directory_iterator it(path.parent_path().empty() ? fs::path(".") : path.parent_path(), ec);
  if (ec) return 0;
  int removed = 0;
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const char* b = name.data() + prefix.size();
    const char* e = name.data() + name.size();
    long pid = 0;
    auto r = std::from_chars(b, e, pid);
    // For "a.json.tmp-1234-7" the parse yields 1234 and stops at the second dash; names without
    // that dash are left alone. Zero and negative pids must be rejected because kill would address
    // process groups with them. Signal 0 sends nothing and only tests whether the process exists.
    if (r.ec != std::errc() || r.ptr == e || *r.ptr != '-' || pid <= 0) continue;
    // Ours, or another running copy of the game writing this very file: leave them.
    if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) continue;
    if (fs::remove(entry.path(), ec)) ++removed;
  }
  if (removed > 0) Log::Info("removed {} unfinished temporary file(s) of {}", removed, path.string());
  return removed;
}

void testing::SetWriteFault(std::optional<WriteFault> fault) {
  auto& f = Faults();
  std::lock_guard lock(f.mutex);
  // Fault and counters change under one lock, so nth counts from this moment.
  f.fault = fault;
  f.seen = {};
}

int testing::WriteOpsSeen(WriteOp op) {
  auto& f = Faults();
  std::lock_guard lock(f.mutex);
  return f.seen[static_cast<size_t>(op)];
}

// "fsync:2:exit" has colons at 5 and 7, giving "fsync", "2" and "exit". Further colons stay in the
// action, so "write:3:fail:x" is rejected.
std::optional<testing::WriteFault> testing::ParseWriteFault(std::string_view text) {
  auto first = text.find(':');
  auto second = first == std::string_view::npos ? first : text.find(':', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto op = text.substr(0, first);
  const auto nth = text.substr(first + 1, second - first - 1);
  const auto action = text.substr(second + 1);
  WriteFault f;
  if (op == "write") f.op = WriteOp::Write;
  else if (op == "fsync") f.op = WriteOp::Fsync;
  else if (op == "rename") f.op = WriteOp::Rename;
  else return std::nullopt;
  auto r = std::from_chars(nth.data(), nth.data() + nth.size(), f.nth);
  // The number must fill its whole field: "2x", an empty field, 0 and values too large for int are
  // all refused.
  if (r.ec != std::errc() || r.ptr != nth.data() + nth.size() || f.nth < 1) return std::nullopt;
  if (action == "fail") f.action = FaultAction::Fail;
  else if (action == "exit") f.action = FaultAction::Exit;
  else return std::nullopt;
  return f;
}

}  // namespace lumen
