// The save file reader and every record type read from it: any text opens, and every key reads
// as each record type or as its fallback. Parsed in memory, so no file is written or moved aside
// between inputs (the reader is the same one that opens files).
#include <cstdint>
#include <string_view>

#include "persistence/task.h"
#include "persistence/task_progress.h"
#include "persistence/area_type_state.h"
#include "platform/save/save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lumen;
  SaveFile file = SaveFile::FromText(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const char* key : {"task_data", "assigned_task_data", "decor_data", "area_states", "play_count", "TotalCoin",
                          "first_time", "name"}) {
    file.Load<std::vector<Task>>(key);
    file.Load<std::vector<TaskProgress>>(key);
    file.Load<AreaTypeState>(key);
    file.Load<std::vector<AreaTypeState>>(key);
    file.Load<std::int32_t>(key);
    file.Load<std::int64_t>(key);
    file.Load<std::string>(key);
  }
  file.Serialize();
  return 0;
}
