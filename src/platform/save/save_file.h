#pragma once
// A key/value save file held in memory and written whole. Values are JSON; records convert
// through their own to_json/from_json.
#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/save/json_fields.h"
#include "platform/save/save_settings.h"

namespace lumen {

template <class T>
struct IsSaveList : std::false_type {};
template <class T, class A>
struct IsSaveList<std::vector<T, A>> : std::true_type {};

class SaveFile {
 public:
  /// Version written into every file; a file with a newer one is treated as unreadable.
  static constexpr int kFormatVersion = 1;

  /// Not open: every Load yields its fallback and every Save fails.
  SaveFile() = default;
  /// Opens the file the settings name and reads it whole. A missing file opens empty; a file
  /// that cannot be parsed is moved aside (unless read-only), one error is logged and the file
  /// opens empty.
  explicit SaveFile(const SaveSettings& settings);

  /// A read-only file parsed from `text` with no file behind it, for tools and fuzzing of the
  /// reader; `problem` (when given) gets the reason the text was read as empty, if any.
  static SaveFile FromText(std::string_view text, std::string* problem = nullptr);

  bool IsOpen() const { return !path_.empty(); }
  bool ReadOnly() const { return readOnly_; }
  const std::filesystem::path& Path() const { return path_; }

  bool KeyExists(const std::string& key) const { return values().contains(key); }

  /// The value under `key` read as T; `fallback` when the key is missing (never an error) or
  /// when the stored value is not a T (logged). A list keeps every entry that reads and drops
  /// the others, one error each. Either loss keeps a copy of the file as it was on disk.
  template <class T>
  T Load(const std::string& key, T fallback = T{}) const {
    auto it = values().find(key);
    if (it == values().end()) return fallback;
    if constexpr (IsSaveList<T>::value) {
      if (it->is_array()) return LoadList<typename T::value_type>(key, *it);
    }
    std::string why;
    if (auto v = Read<T>(*it, &why)) return *v;
    ReportBadValue(key, why.c_str());
    return fallback;
  }

  /// True when `key` is stored and reads as T; a value that does not is neither reported nor
  /// copied aside here.
  template <class T>
  bool Holds(const std::string& key) const {
    auto it = values().find(key);
    return it != values().end() && Read<T>(*it).has_value();
  }

  /// Stores `value` under `key` in memory and writes the whole file. False when the file is
  /// read-only (nothing changes) or the write failed (memory keeps the new value; the next
  /// write starts from it).
  template <class T>
  bool Save(const std::string& key, const T& value) {
    if (!CanWrite(key)) return false;
    nlohmann::json j;
    if constexpr (std::is_enum_v<T>)
      j = static_cast<std::underlying_type_t<T>>(value);
    else
      j = value;
    doc_["values"][key] = std::move(j);
    return Write();
  }

  /// Writes the whole in-memory content atomically. False on a read-only file or a failed write.
  bool Write();
  /// The exact bytes Write puts on disk.
  std::string Serialize() const;

 private:
  // `j` as T, or nullopt with the reason in `why`.
  template <class T>
  static std::optional<T> Read(const nlohmann::json& j, std::string* why = nullptr) {
    try {
      if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return IntegerFrom<T>(j);
      else
        return j.template get<T>();
    } catch (const std::exception& e) {
      if (why) *why = e.what();
      return std::nullopt;
    }
  }
  template <class E>
  std::vector<E> LoadList(const std::string& key, const nlohmann::json& list) const {
    std::vector<E> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      std::string why;
      if (auto v = Read<E>(list[i], &why)) out.push_back(std::move(*v));
      else ReportBadEntry(key, i, list[i], why);
    }
    return out;
  }

  const nlohmann::json& values() const { return doc_.at("values"); }
  bool CanWrite(const std::string& key) const;
  void ReportBadValue(const std::string& key, const char* what) const;
  void ReportBadEntry(const std::string& key, size_t index, const nlohmann::json& entry, const std::string& what) const;
  /// Keeps one copy of the file as it was opened, before anything read from it is lost.
  std::string KeepCopy() const;
  void Parse(std::string_view text, std::string& problem);

  nlohmann::json doc_ = {{"format", kFormatVersion}, {"values", nlohmann::json::object()}};
  std::filesystem::path path_;
  bool readOnly_ = true;
  mutable std::filesystem::path copy_;
  mutable std::vector<std::string> reportedKeys_;
};

}  // namespace lumen
