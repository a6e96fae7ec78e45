#pragma once
// The game's preference store, reached statically: Prefs::GetInt("TotalCoin") and so on. The
// store itself is Instance<PrefsStore>.
#include <string>
#include <string_view>

#include "platform/prefs/prefs_store.h"

namespace lumen {

/// Static access to the current PrefsStore. Main thread only. The app installs the store opened
/// on `<data-dir>/prefs.json`; with none installed, reads see a process-wide memory-only store
/// (empty at start) and writes land there, so nothing crashes and nothing reaches a file.
class Prefs {
 public:
  static int GetInt(std::string_view key, int fallback = 0) { return Instance<PrefsStore>::Require().GetInt(key, fallback); }
  static float GetFloat(std::string_view key, float fallback = 0.0f) { return Instance<PrefsStore>::Require().GetFloat(key, fallback); }
  static std::string GetString(std::string_view key, std::string_view fallback = {}) {
    return Instance<PrefsStore>::Require().GetString(key, fallback);
  }
  static void SetInt(std::string_view key, int value) { Instance<PrefsStore>::Require().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Instance<PrefsStore>::Require().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) { Instance<PrefsStore>::Require().SetString(key, value); }
  static bool HasKey(std::string_view key) { return Instance<PrefsStore>::Require().HasKey(key); }
  /// An on/off setting stored as the text "True" or "False" (either case); missing reads as on.
  /// Any other text (a hand edit) also reads as on, with one error per key and text, so every
  /// screen and sound agrees on what it means.
  static bool GetToggle(std::string_view key);
  static void DeleteKey(std::string_view key) { Instance<PrefsStore>::Require().DeleteKey(key); }
  static void DeleteAll() { Instance<PrefsStore>::Require().DeleteAll(); }
  /// See PrefsStore::Save: writes only when something changed; false when the write failed.
  static bool Save() { return Instance<PrefsStore>::Require().Save(); }
  static bool SaveIfDirty() { return Instance<PrefsStore>::Require().SaveIfDirty(); }
  static bool Dirty() { return Instance<PrefsStore>::Require().Dirty(); }

  /// Makes `store` current (nullptr: back to the memory-only fallback) and returns the store
  /// that was current before, nullptr for the fallback. The caller keeps `store` alive while
  /// it is installed.
  static PrefsStore* Use(PrefsStore* store);
};

/// Installs a store for its own lifetime and puts the previous one back; for the app and tests.
class PrefsScope {
 public:
  explicit PrefsScope(PrefsStore& store) : previous_(Prefs::Use(&store)) {}
  ~PrefsScope() { Prefs::Use(previous_); }
  PrefsScope(const PrefsScope&) = delete;
  PrefsScope& operator=(const PrefsScope&) = delete;

 private:
  PrefsStore* previous_;
};

}  // namespace lumen
