#pragma once
// A key/value save file held in memory and written whole. Values are JSON; records convert
// through their own to_json/from_json.
#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <string>

#include "platform/save/json_fields.h"
#include "platform/save/save_settings.h"

namespace lumen {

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

  bool IsOpen() const { return !path_.empty(); }
  bool ReadOnly() const { return readOnly_; }
  const std::filesystem::path& Path() const { return path_; }

  bool KeyExists(const std::string& key) const { return values().contains(key); }

  /// The value under `key` read as T; `fallback` when the key is missing (never an error) or
  /// when the stored value is not a T (logged).
  template <class T>
  T Load(const std::string& key, T fallback = T{}) const {
    auto it = values().find(key);
    if (it == values().end()) return fallback;
    try {
      if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return IntegerFrom<T>(*it);
      else
        return it->template get<T>();
    } catch (const std::exception& e) {
      ReportBadValue(key, e.what());
      return fallback;
    }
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
  const nlohmann::json& values() const { return doc_.at("values"); }
  bool CanWrite(const std::string& key) const;
  void ReportBadValue(const std::string& key, const char* what) const;
  void Parse(const std::string& text, std::string& problem);

  nlohmann::json doc_ = {{"format", kFormatVersion}, {"values", nlohmann::json::object()}};
  std::filesystem::path path_;
  bool readOnly_ = true;
};

}  // namespace lumen
