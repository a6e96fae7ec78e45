// Loading a 1,000-task catalogue and building its to-do list, as an area does when it
// unlocks (goal: under 5 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "persistence/assigned_task_data.h"
#include "persistence/decor_data.h"
#include "persistence/task_data.h"
#include "platform/core/data_paths.h"
#include "platform/core/log.h"
#include "platform/save/save_file.h"
#include "platform/save/save_paths.h"

namespace {
namespace fs = std::filesystem;

// Builds the whole catalogue in memory, then saves it in one call under the content folder, where
// the benchmark's Resources path finds it. The task and item names follow the pattern that the
// benchmark's seeded progress repeats, so the two must change together.
void WriteCatalogue(const fs::path& content) {
  std::vector<lumen::Task> tasks;
  for (int t = 0; t < 1000; ++t) {
    lumen::Task task;
    task.key = "task_" + std::to_string(t);
    task.desc = "Decorate item number " + std::to_string(t);
    task.eventDesc = "Festive item " + std::to_string(t);
    for (int s = 0; s < 3; ++s) {
      lumen::SubTask sub("item_" + std::to_string(t) + "_" + std::to_string(s), 1 + s);
      sub.gems = 5;
      sub.optionsTypes = "0,0,1";
      // Unique across the catalogue while the multiplier equals the inner loop's count: task 2,
      // sub-task 1 gets 2 * 3 + 1 = 7, and the last is 2999.
      sub.id = t * 3 + s;
      task.subTasks.push_back(sub);
    }
    tasks.push_back(task);
  }
  auto path = content / "Resources" / "Tasks" / "big.json";
  lumen::SaveFile(lumen::SaveSettings{lumen::SaveLocation::File, path.string(), {}}).Save("task_data", tasks);
}

void BM_LoadCatalogueAndBuildToDoList(benchmark::State& state) {
  lumen::AssignedTaskData assigned;
  assigned.fileSettings = {"assigned.json", lumen::FilePath::PersistentData};
  assigned.Awake();
  lumen::DecorData decor;
  decor.fileSettings = {"decor.json", lumen::FilePath::PersistentData};
  decor.Awake();
  // The library may call this function several times while it settles on an iteration count, so
  // progress is seeded only when the record holds no tasks.
  if (decor.tasks.empty()) {
    // A player a third of the way through: finished tasks, one half-done, one assigned.
    for (int t = 0; t < 333; ++t)
      for (int s = 0; s < 3; ++s)
        decor.SaveData("task_" + std::to_string(t), "item_" + std::to_string(t) + "_" + std::to_string(s), 1, false);
    decor.SaveData("task_333", "item_333_0", 1, false);
    lumen::Task next;
    next.key = "task_334";
    assigned.AddTask(next);
  }
  lumen::Log::SetConsole(false);  // the record's diagnostic lines are not what is measured
  size_t todo = 0;
  for (auto _ : state) {
    // A new object each time, so no iteration starts with tasks loaded by the one before; its
    // construction and destruction are timed too.
    lumen::TaskData data;
    data.fileSettings = {"Tasks/big.json", lumen::FilePath::Resources};
    data.Construct(&assigned);
    data.Awake();
    data.LoadData();
    data.SetToDoTasks(&decor);
    todo = data.toDoTasks.size();
    benchmark::DoNotOptimize(todo);
  }
  lumen::Log::SetConsole(true);
  state.counters["to_do"] = static_cast<double>(todo);
}

BENCHMARK(BM_LoadCatalogueAndBuildToDoList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A writable array, because mkdtemp replaces the X's in place.
  char pattern[] = "/tmp/lumen-bench-catalogue-XXXXXX";
  if (!::mkdtemp(pattern)) return 1;
  fs::path dir = pattern;
  lumen::DataPaths paths;
  paths.data = dir / "data";
  paths.content = dir / "content";
  // Must come before the benchmarks run, since they name their files only relative to these
  // folders.
  lumen::DataPaths::Set(paths);
  WriteCatalogue(dir / "content");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  fs::remove_all(dir);
  benchmark::Shutdown();
  return 0;
}
