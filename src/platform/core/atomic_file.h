#pragma once
// Whole-file replacement that survives a crash at any instant: the file holds its old content
// or its new content, never a mix.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lumen {

/// Writes `data` to a fresh temporary file beside `path`, flushes and fsyncs it, renames it over
/// `path` and fsyncs the folder. Creates missing parent folders. Returns false (and logs one
/// error naming the path and the failed step) on any failure; the old file is then untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data);
/// The same write without logging: on failure `error` says which step failed and why, for
/// callers that retry every frame and report only changes.
bool TryWriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string& error);

/// Where whole-file writes go instead of the disk while several files are gathered into one
/// commit (the save layer's journal): returns nullopt to let the write reach the disk as usual,
/// else the write's result (and `error` on failure). Set once by the save layer.
using WriteStage = std::optional<bool> (*)(const std::filesystem::path& path, std::string_view data,
                                           std::string& error);
void SetWriteStage(WriteStage stage);
/// TryWriteFileAtomic straight to the disk, past the stage: for the stage's own commit.
bool TryWriteFileAtomicUnstaged(const std::filesystem::path& path, std::string_view data, std::string& error);

/// Appends `data` at the end of `path` (created when missing) in one write and fsyncs it.
/// Logs and returns false on failure.
bool AppendToFile(const std::filesystem::path& path, std::string_view data);

/// Reads a whole file; nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Files larger than this are not read as saves, preferences or state: no file of ours grows
/// that big, and reading one would only exhaust memory.
inline constexpr std::uintmax_t kMaxStateFileBytes = 64u << 20;

/// Renames an unreadable file to "<name>.corrupt-YYYYMMDD-HHMMSS[-N]" beside it and returns the
/// new path (empty on failure). The timestamp is the local wall clock: it names a file, it is
/// never game logic.
std::filesystem::path MoveAside(const std::filesystem::path& path);
/// Copies a file that is still in use but lost some entries to the same kind of name, so the
/// damaged original survives the next write. Returns the copy's path (empty on failure, logged).
std::filesystem::path CopyAside(const std::filesystem::path& path);

/// Removes temporary files of WriteFileAtomic for `path` ("<name>.tmp-PID-N") left by processes
/// that no longer run. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& path);

namespace testing {
/// The system calls of WriteFileAtomic and AppendToFile, counted from the moment a fault is set.
/// Every atomic write makes one Write, two Fsyncs (file, then folder) and one Rename.
enum class WriteOp { Write, Fsync, Rename };
enum class FaultAction {
  Fail,  ///< the call fails with EIO and the write reports failure
  Exit,  ///< the process ends at once (_exit), before the call, as if killed
};
struct WriteFault {
  WriteOp op = WriteOp::Write;
  /// 1 = the first such call after the fault is set.
  int nth = 1;
  FaultAction action = FaultAction::Fail;
};
/// Exit code of a process ended by a FaultAction::Exit.
inline constexpr int kFaultExitCode = 86;
/// Arms one fault (nullopt disarms) and restarts the counters.
void SetWriteFault(std::optional<WriteFault> fault);
/// Calls of `op` since the last SetWriteFault.
int WriteOpsSeen(WriteOp op);
/// "write", "fsync" or "rename", as ParseWriteFault reads them.
inline const char* WriteOpName(WriteOp op) {
  return op == WriteOp::Write ? "write" : op == WriteOp::Fsync ? "fsync" : "rename";
}
/// Parses "write:3:fail", "fsync:2:exit", ...; nullopt when malformed.
std::optional<WriteFault> ParseWriteFault(std::string_view text);
}  // namespace testing

}  // namespace lumen
