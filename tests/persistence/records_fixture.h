#pragma once
// Record components on a fresh data dir; Open() runs their creation step as the scene would.
#include <memory>
#include <string>

#include "persistence/file_settings.h"
#include "platform/save/scoped_save_dirs.h"

namespace lumen::test {

class RecordsFixture : public ::testing::Test {
 protected:
  ScopedSaveDirs dirs;

  /// A record of type T on `fileName`, created (its creation step run).
  template <class T>
  std::unique_ptr<T> Open(const std::string& fileName, FilePath where = FilePath::PersistentData) {
    auto record = std::make_unique<T>();
    record->fileSettings = {fileName, where};
    record->Awake();
    return record;
  }
};

}  // namespace lumen::test
