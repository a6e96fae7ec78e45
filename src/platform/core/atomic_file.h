#pragma once
// Whole-file replacement that survives a crash at any instant: the file holds its old content
// or its new content, never a mix.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lumen {

/// Writes `data` to a fresh temporary file beside `path`, flushes and fsyncs it, renames it over
/// `path` and fsyncs the folder. Creates missing parent folders. Returns false (and logs one
/// error naming the path and the failed step) on any failure; the old file is then untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data);

/// Reads a whole file; nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Renames an unreadable file to "<name>.corrupt-YYYYMMDD-HHMMSS[-N]" beside it and returns the
/// new path (empty on failure). The timestamp is the local wall clock: it names a file, it is
/// never game logic.
std::filesystem::path MoveAside(const std::filesystem::path& path);

namespace testing {
/// Steps of WriteFileAtomic at which a test can make the write stop as if the process died.
enum class WriteStep { None, AfterTempWrite, BeforeRename };
/// The next write stops at `step` and reports failure; the temporary file is left behind.
void FailNextWriteAt(WriteStep step);
}  // namespace testing

}  // namespace lumen
