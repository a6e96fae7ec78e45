/*
 * Keeps one process-wide set of folders behind a mutex; Get copies it under the lock, so no caller
 * holds a reference that Set could change.
 */
#include "platform/core/data_paths.h"

#include <mutex>

namespace lumen {
namespace {
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
DataPaths& Current() {
  static DataPaths paths;
  return paths;
}
}  // namespace

DataPaths DataPaths::Get() {
  std::lock_guard lock(Mutex());
  return Current();
}

void DataPaths::Set(DataPaths paths) {
  std::lock_guard lock(Mutex());
  Current() = std::move(paths);
}

}  // namespace lumen
