/*
 * Decides which store the static preference calls reach: the installed one, else a memory-only one
 * made on first use. It also has changed preferences saved before a save transaction commits.
 */
#include "platform/prefs/prefs.h"

#include <cctype>
#include <set>
#include <utility>

#include "platform/core/log.h"
#include "platform/save/save_journal.h"

namespace lumen {
namespace {
PrefsStore* gInstalled = nullptr;

PrefsStore& Fallback() {
  static PrefsStore memoryOnly;
  return memoryOnly;
}

// Preferences an action changes land in its save transaction, with the action's other files.
[[maybe_unused]] const bool kJoinsSaveTransactions = [] {
  save_journal::AddBeforeCommit([] { Prefs::SaveIfDirty(); });
  return true;
}();
}  // namespace

PrefsStore* Prefs::Use(PrefsStore* store) {
  PrefsStore* previous = gInstalled;
  gInstalled = store;
  return previous;
}

// Never null, so callers work before a store is installed.
PrefsStore* PrefsStore::FindInstance(bool) { return gInstalled ? gInstalled : &Fallback(); }

bool Prefs::GetToggle(std::string_view key) {
  // The fallback also stands in for a value of another type, so a key stored as an int reads as on
  // with no error.
  const std::string value = GetString(key, "True");
  std::string lower = value;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "true") return true;
  if (lower == "false") return false;
  static std::set<std::pair<std::string, std::string>> reported;
  if (reported.emplace(std::string(key), value).second)
    Log::Error("preference \"{}\" holds \"{}\", not True or False; treating it as True", key, value);
  return true;
}

}  // namespace lumen
