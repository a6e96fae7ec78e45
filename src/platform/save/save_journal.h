#pragma once
// One player action that changes several files lands whole or not at all. While a
// SaveTransaction is open, every atomic write of this thread to a save file (the records in
// saves/ and the .json state files beside them: preferences, store receipts) is held in memory; when the last one closes, the new content of every file is written as one atomic
// journal file ("saves.journal" in the data folder), then each file is replaced, then the
// journal is removed. A start that finds a journal applies it before anything reads a file.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lumen {

/// Opens a transaction for its lifetime; transactions nest and the outermost one commits.
/// Movable, so an action that ends a frame later (a routine) can carry it along.
class SaveTransaction {
 public:
  SaveTransaction();
  ~SaveTransaction();
  SaveTransaction(SaveTransaction&& other) noexcept : open_(other.open_) { other.open_ = false; }
  SaveTransaction& operator=(SaveTransaction&&) = delete;
  SaveTransaction(const SaveTransaction&) = delete;
  SaveTransaction& operator=(const SaveTransaction&) = delete;

  /// Closes this transaction. When it was the last one open, flushes the preference store into
  /// it and writes everything held as one commit. False when that commit did not reach the disk:
  /// the writes then stay held and are tried again, as one, with the next write or Flush().
  bool Commit();

 private:
  bool open_ = true;
};

namespace save_journal {

/// Runs `hook` in every outermost commit before its writes go out: the preference store writes
/// the action's changes into the commit this way (save sits below the store and cannot name it).
void AddBeforeCommit(std::function<void()> hook);

/// The journal file of a data folder.
std::filesystem::path PathIn(const std::filesystem::path& dataDir);

/// Applies the journal of `dataDir` when one is there (a commit cut short after its journal was
/// written) and removes it. A journal that cannot be read, or that names a file outside the data
/// folder, is moved aside with one error and nothing of it is applied. Cheap when there is none.
void Recover(const std::filesystem::path& dataDir);

/// Writes what a failed commit still holds; for the end of each frame. True when nothing is held.
bool Flush();

/// True while a transaction is open or a failed commit is held.
bool Gathering();

/// Encoding of a journal: the files relative to the data folder and their new content.
struct Entry {
  std::string path;
  std::string data;
};
std::string Encode(const std::vector<Entry>& entries);
/// False (with `why`) when `text` is not a whole journal or names a path that leaves its folder.
bool Decode(std::string_view text, std::vector<Entry>& out, std::string& why);

}  // namespace save_journal
}  // namespace lumen
