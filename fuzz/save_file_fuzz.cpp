// The save file reader and every record type read from it: any file opens, and every key reads
// as each record type or as its fallback. Read-only (packaged) files, so nothing is moved aside
// between inputs.
#include <cstdint>

#include "fuzz_input.h"
#include "meta/tasks/task.h"
#include "meta/tasks/task_progress.h"
#include "persistence/area_type_state.h"
#include "platform/save/save_file.h"
#include "platform/save/save_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lumen;
  fuzz::WriteInput("Resources/game_data.json", data, size);
  SavePaths::SetContentDir(fuzz::Folder());
  SaveFile file(SaveSettings{SaveLocation::Resources, "game_data.json", {}});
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
