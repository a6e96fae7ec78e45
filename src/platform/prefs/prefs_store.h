#pragma once
// One preference store: typed values by key in memory, written out as one JSON file.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/instance.h"
#include "platform/prefs/prefs_value.h"

namespace lumen {

/// Typed key/value preferences backed by one file. Main thread only. Reads and writes work on
/// memory; nothing reaches the disk until Save()/SaveIfDirty(), and destroying a store does not
/// write it. A store built with the default constructor has no file and only lives in memory.
class PrefsStore {
 public:
  /// A memory-only store: Save() has nothing to write and succeeds.
  PrefsStore() = default;

  /// Opens the store kept at `path`. A missing file gives an empty store; a file that cannot be
  /// read or decoded is moved aside (one error names both files) and the store starts empty.
  /// Entries that do not decode are dropped one by one (one error each) and the rest is kept,
  /// with a copy of the file as it was. Unfinished temporary files of dead processes are removed.
  static PrefsStore Open(std::filesystem::path path);

  PrefsStore(PrefsStore&&) = default;
  PrefsStore& operator=(PrefsStore&&) = default;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  /// The stored value when `key` holds that type, else `fallback` (no conversion between types).
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  /// Stores the value and gives `key` this type. Text must be UTF-8; malformed sequences are
  /// replaced by U+FFFD (and logged) so that memory holds what the file will hold.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes the whole file atomically when anything changed since the last successful write.
  /// Returns true when the file now holds the values in memory. A failed write is logged, the
  /// values stay as they are in memory, and the store stays dirty for the next call.
  bool Save();
  /// The same write-out, named for the engine's calls at the end of each frame and at pause/exit.
  bool SaveIfDirty() { return Save(); }
  /// True when memory holds changes the file does not.
  bool Dirty() const { return dirty_; }

  /// The file this store writes; empty for a memory-only store.
  const std::filesystem::path& Path() const { return path_; }
  /// Every value, in key order.
  const PrefsValues& Values() const { return values_; }

 private:
  // The store Prefs reaches: the installed one, or the memory-only fallback (see Prefs).
  friend class Instance<PrefsStore>;
  static PrefsStore* FindInstance(bool create);
  explicit PrefsStore(std::filesystem::path path) : path_(std::move(path)) {}
  void Set(std::string_view key, PrefsValue value);
  template <class T>
  const T* Find(std::string_view key) const;

  std::filesystem::path path_;
  PrefsValues values_;
  bool dirty_ = false;
  std::string lastWriteError_;
};

}  // namespace lumen
