/*
 * Opens a save file into an in-memory document, checks it, and writes that document back whole.
 * For a writable file the constructor first finishes an interrupted commit and clears stale
 * temporaries, and only then reads, since recovery may replace the very file being opened. Parse
 * accepts or refuses the text as a whole, and a refused file leaves an empty set of values. Values
 * that fail to convert later, during a load, come to ReportBadValue and ReportBadEntry, which
 * share the one aside copy made by KeepCopy.
 */
#include "platform/save/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/save/aside_copy.h"
#include "platform/save/json_read.h"
#include "platform/save/save_journal.h"
#include "platform/save/save_paths.h"

namespace lumen {
namespace fs = std::filesystem;

namespace {
// One read of the whole file into a string sized from its length: catalogues are large enough
// for stream copying to show up when an area unlocks.
std::optional<std::string> ReadWhole(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::string out;
  // The length only sizes the buffer ahead; the loop reads until read returns 0, so a failed fstat
  // or a changed length does no harm.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal interrupted the read before it took any bytes; trying again loses nothing.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}
}  // namespace

SaveFile::SaveFile(const SaveSettings& settings) : path_(settings.Resolve()), readOnly_(settings.ReadOnly()) {
  if (path_.empty()) {
    Log::Error("save file \"{}\" is refused: its name is empty or leaves its folder (\"..\"); set a file name "
               "inside its location in its file settings",
               settings.path);
    // The settings may have asked for a writable file; without a path, this is what makes CanWrite
    // refuse each save.
    readOnly_ = true;
    return;
  }
  if (!readOnly_) {
    // A commit cut short is finished before any record reads its file.
    save_journal::Recover(SavePaths::DataDir());
    RemoveStaleTemporaries(path_);
  }
  std::error_code ec;
  if (!fs::exists(path_, ec)) return;
  std::string problem;
  // The size is tested before reading so that an oversized file is never loaded into memory. If
  // the size cannot be had, ReadWhole decides.
  if (auto size = fs::file_size(path_, ec); !ec && size > kMaxStateFileBytes)
    problem = "is " + std::to_string(size) + " bytes, more than a save file can hold";
  else if (auto text = ReadWhole(path_))
    Parse(*text, problem);
  else
    problem = "cannot be read";
  if (problem.empty()) return;

  doc_["values"] = nlohmann::json::object();
  if (readOnly_) {
    // Packaged files are never changed at run time, not even to move a bad one aside.
    Log::Error("{} {}; it is read as empty (rebuild the packaged content to fix it)", path_.string(), problem);
    return;
  }
  fs::path aside = MoveAside(path_);
  if (aside.empty())
    Log::Error("{} {}; this record starts empty", path_.string(), problem);
  else
    Log::Error("{} {}; moved aside to {}, this record starts empty", path_.string(), problem, aside.string());
}

SaveFile SaveFile::FromText(std::string_view text, std::string* problem) {
  // A default SaveFile has no path and is read-only, so a file made from text can be loaded from
  // but never written.
  SaveFile file;
  std::string why;
  file.Parse(text, why);
  if (!why.empty()) file.doc_["values"] = nlohmann::json::object();
  if (problem) *problem = why;
  return file;
}

void SaveFile::Parse(std::string_view text, std::string& problem) {
  nlohmann::json doc = ParseJson(text, &problem);
  if (doc.is_discarded()) return;
  auto format = doc.is_object() ? doc.find("format") : doc.end();
  if (!doc.is_object() || format == doc.end() || !format->is_number_integer()) {
    problem = "has no format version";
    return;
  }
  // With kFormatVersion at 1, both 2 and 0 are refused. An unsigned value too large for int64,
  // such as 18446744073709551615, turns into -1 and fails the lower bound.
  if (format->get<std::int64_t>() > kFormatVersion || format->get<std::int64_t>() < 1) {
    problem = "has format " + format->dump() + ", which this game cannot read";
    return;
  }
  auto values = doc.find("values");
  if (values == doc.end() || !values->is_object()) {
    problem = "has no values object";
    return;
  }
  // The document changes only here, after all checks have passed. Just the values are taken over;
  // other top-level keys of the file are not kept and vanish with the next write.
  doc_["values"] = std::move(*values);
}

bool SaveFile::CanWrite(const std::string& key) const {
  if (!readOnly_) return true;
  Log::Error("cannot save \"{}\" into {}: the file is read-only", key, path_.empty() ? "an unnamed file" : path_.string());
  return false;
}

bool SaveFile::Write() {
  if (!CanWrite("(whole file)")) return false;
  return WriteFileAtomic(path_, Serialize());
}

std::string SaveFile::Serialize() const { return DumpJson(doc_); }

void SaveFile::ReportBadValue(const std::string& key, const char* what) const {
  // Properties are read again and again; one report per key is enough.
  if (std::find(reportedKeys_.begin(), reportedKeys_.end(), key) != reportedKeys_.end()) return;
  // The list is mutable because loading is const, and it lasts as long as this SaveFile.
  reportedKeys_.push_back(key);
  Log::Error("{}: the value under \"{}\" cannot be read ({}); using the default{}", path_.string(), key, what,
             KeepCopy());
}

void SaveFile::ReportBadEntry(const std::string& key, size_t index, const nlohmann::json& entry,
                              const std::string& what) const {
  // The index counts from 0; an entry with a text field "key" is also named by it, which makes it
  // easier to find in the file.
  std::string name;
  if (entry.is_object())
    if (auto k = entry.find("key"); k != entry.end() && k->is_string()) name = " (\"" + k->get<std::string>() + "\")";
  Log::Error("{}: entry {}{} under \"{}\" cannot be read ({}); dropped it and kept the others{}", path_.string(),
             index, name, key, what, KeepCopy());
}

// Returns the tail of a log message, or nothing when no copy exists. The copy has to be made at
// the first bad read, because a later Save may overwrite the damaged value on disk. Its path is
// remembered and reused; after a failure copy_ stays empty, so the next report tries again.
std::string SaveFile::KeepCopy() const {
  if (readOnly_) return "";
  if (copy_.empty()) {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return "";
    copy_ = KeepAsideCopy(path_);
    if (copy_.empty()) return "";
  }
  return "; the file as it was is kept in " + copy_.string();
}

}  // namespace lumen
