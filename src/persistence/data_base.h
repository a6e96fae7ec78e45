#pragma once
// Base of the record components: each opens one key/value save file when it is created and
// reads and writes typed values in it under keys from the shared key table.
#include <string>

#include "persistence/data_keys.h"
#include "persistence/file_settings.h"
#include "platform/core/component.h"
#include "platform/save/save_file.h"

namespace lumen {

class DataBase : public Behaviour {
 public:
  /// Which file this record uses (configuration).
  FileSettings fileSettings;
  /// The key table (configuration).
  DataKeys dataKeys;

  /// Creation step: opens the file. Subclasses that extend it call it first.
  void Awake() override { LoadFile(); }
  /// Start step: nothing in the base.
  void Start() override {}

  /// Opens the file `fileSettings` names and reads it whole; a missing file opens empty.
  void LoadFile() { saveFile = SaveFile(fileSettings.GetFileSettings()); }

  /// The value under `key`, or T's default (0, an empty list) when the file does not hold it.
  template <class T>
  T LoadData(const std::string& key) const {
    return saveFile.Load<T>(key);
  }
  /// Stores `value` under `key` and writes the whole file at once. False when the write failed
  /// (logged; the value stays in memory and goes out with the next write).
  template <class T>
  bool SaveData(const std::string& key, const T& value) {
    return saveFile.Save(key, value);
  }

  const SaveFile& file() const { return saveFile; }

 protected:
  /// Owned by the record, open from the creation step on.
  SaveFile saveFile;
};

}  // namespace lumen
