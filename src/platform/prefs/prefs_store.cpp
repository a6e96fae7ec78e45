#include "platform/prefs/prefs_store.h"

#include <cmath>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_file.h"
#include "platform/save/aside_copy.h"
#include "platform/save/save_journal.h"

namespace lumen {
namespace fs = std::filesystem;

namespace {
// Keys and texts go to a JSON file, which holds only UTF-8; repairing at the door keeps a lookup
// with the same bytes finding what was stored.
std::string CleanText(std::string_view text, const char* what) {
  if (prefs_file::IsValidUtf8(text)) return std::string(text);
  Log::Error("preference {} is not valid UTF-8; malformed bytes were replaced", what);
  return prefs_file::RepairUtf8(text);
}

// A key as it is stored: the caller's bytes, or their repaired copy when they are not UTF-8.
class StoredKey {
 public:
  explicit StoredKey(std::string_view key) : view_(key) {
    if (prefs_file::IsValidUtf8(key)) return;
    repaired_ = CleanText(key, "key");
    view_ = repaired_;
  }
  StoredKey(const StoredKey&) = delete;
  StoredKey& operator=(const StoredKey&) = delete;
  std::string_view view() const { return view_; }

 private:
  std::string repaired_;
  std::string_view view_;
};

// Floats compare by bits so that NaN equals itself and 0.0 differs from -0.0.
bool SameValue(const PrefsValue& a, const PrefsValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    float fb = std::get<float>(b);
    return std::signbit(*fa) == std::signbit(fb) && (*fa == fb || (std::isnan(*fa) && std::isnan(fb)));
  }
  return a == b;
}
}  // namespace

PrefsStore PrefsStore::Open(fs::path path) {
  PrefsStore store(std::move(path));
  // The preferences are one of the files a commit changes: finish a cut-short one first.
  save_journal::Recover(store.path_.parent_path().empty() ? fs::path(".") : store.path_.parent_path());
  RemoveStaleTemporaries(store.path_);
  std::error_code ec;
  bool exists = fs::exists(store.path_, ec);
  if (!exists && !ec) return store;

  std::string why;
  std::vector<std::string> dropped;
  if (auto size = fs::file_size(store.path_, ec); !ec && size > kMaxStateFileBytes)
    why = std::to_string(size) + " bytes, more than preferences ever take";
  else if (auto text = ReadFile(store.path_))
    why = prefs_file::Decode(*text, store.values_, &dropped);
  else
    why = "cannot be read";
  if (why.empty() && dropped.empty()) return store;

  if (why.empty()) {
    // The good entries stay; the file as it was is kept for a person to look at, and the next
    // save writes it out without the bad ones.
    fs::path copy = KeepAsideCopy(store.path_);
    const std::string kept = copy.empty() ? "" : "; the file as it was is kept in " + copy.string();
    for (const auto& entry : dropped)
      Log::Error("preferences file {}: entry {}; dropped it and kept the others{}", store.path_.string(), entry,
                 kept);
    store.dirty_ = true;
    return store;
  }
  // A file we cannot use is kept for a person to look at, never overwritten by the next Save.
  fs::path aside = MoveAside(store.path_);
  if (aside.empty())
    Log::Error("preferences file {} is unusable ({}) and could not be moved aside; starting empty",
               store.path_.string(), why);
  else
    Log::Error("preferences file {} is unusable ({}); moved it to {} and starting empty",
               store.path_.string(), why, aside.string());
  // The empty store differs from what is on disk (or was there), so the next Save writes a good file.
  store.dirty_ = true;
  return store;
}

template <class T>
const T* PrefsStore::Find(std::string_view key) const {
  auto it = values_.find(StoredKey(key).view());
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int PrefsStore::GetInt(std::string_view key, int fallback) const {
  const int* v = Find<int>(key);
  return v ? *v : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
  const float* v = Find<float>(key);
  return v ? *v : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(fallback);
}

void PrefsStore::Set(std::string_view key, PrefsValue value) {
  StoredKey stored(key);
  auto it = values_.find(stored.view());
  if (it == values_.end()) {
    values_.emplace(std::string(stored.view()), std::move(value));
  } else {
    if (SameValue(it->second, value)) return;
    it->second = std::move(value);
  }
  dirty_ = true;
}

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) {
  Set(key, CleanText(value, "text"));
}

bool PrefsStore::HasKey(std::string_view key) const {
  return values_.contains(StoredKey(key).view());
}

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(StoredKey(key).view());
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PrefsStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool PrefsStore::Save() {
  if (!dirty_) return true;
  if (path_.empty()) {
    dirty_ = false;
    return true;
  }
  // Memory stays the truth until a write succeeds. The engine retries every frame, so a lasting
  // failure (a read-only folder, a full disk) is reported once and again only when it changes.
  std::string error;
  if (!TryWriteFileAtomic(path_, prefs_file::Encode(values_), error)) {
    if (error != lastWriteError_) Log::Error("cannot write {}: {}; the preferences stay in memory", path_.string(), error);
    lastWriteError_ = error;
    return false;
  }
  if (!lastWriteError_.empty()) Log::Info("{} written again", path_.string());
  lastWriteError_.clear();
  dirty_ = false;
  return true;
}

}  // namespace lumen
