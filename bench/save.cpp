// A decoration record of 50 tasks x 4 sub-tasks saved whole, against a bare write + fsync +
// rename of the same bytes. Judged by the ratio printed last (goal: at most 1.2).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "persistence/decor_data.h"
#include "platform/core/data_paths.h"
#include "platform/save/save_paths.h"

namespace {
namespace fs = std::filesystem;

// Set by main before any benchmark runs; BareWrite builds its paths from it.
fs::path gDir;

// Adds 50 x 4 = 200 entries, but only if Awake left the record without tasks, so one that already
// holds tasks is used as it is.
std::unique_ptr<lumen::DecorData> MakeRecord() {
  auto decor = std::make_unique<lumen::DecorData>();
  decor->fileSettings = {"bench_decor.json", lumen::FilePath::PersistentData};
  decor->Awake();
  if (decor->tasks.empty())
    for (int t = 0; t < 50; ++t)
      for (int s = 0; s < 4; ++s) decor->SaveData("task_" + std::to_string(t), "sub_task_" + std::to_string(s), 1, false);
  return decor;
}

void BM_DecorDataSave(benchmark::State& state) {
  auto decor = MakeRecord();
  int i = 0;
  // Cycles through 1, 2, 3, so consecutive saves never pass the same value. The sub-task is one
  // that MakeRecord creates.
  for (auto _ : state) decor->SaveData("task_25", "sub_task_2", 1 + (i++ % 3), false);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(decor->file().Serialize().size()));
}

// The same bytes written bare; `syncFolder` adds the folder fsync that makes the rename itself
// durable, which our writes always do.
void BareWrite(benchmark::State& state, bool syncFolder) {
  // Serialised once, outside the timed loop, so only the file calls are measured.
  const std::string bytes = MakeRecord()->file().Serialize();
  const fs::path dir = gDir / "saves";
  const fs::path target = dir / "bare.json";
  // In the same folder as the target, because rename cannot move a file across file systems.
  const fs::path tmp = dir / "bare.json.tmp";
  for (auto _ : state) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A short write counts as a failure too. The fsync comes before the rename so that the final
    // name does not appear ahead of its data.
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
      state.SkipWithError("bare write failed");
    ::close(fd);
    if (::rename(tmp.c_str(), target.c_str()) != 0) state.SkipWithError("rename failed");
    if (syncFolder) {
      int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dfd < 0 || ::fsync(dfd) != 0) state.SkipWithError("folder fsync failed");
      ::close(dfd);
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_BareWriteFsyncRename(benchmark::State& state) { BareWrite(state, false); }
void BM_BareWriteFsyncRenameFolderFsync(benchmark::State& state) { BareWrite(state, true); }

// Wall time, because waiting for the disk uses hardly any CPU time. It also adds "/real_time" to
// the names, which main's lookups depend on.
BENCHMARK(BM_DecorDataSave)->UseRealTime();
BENCHMARK(BM_BareWriteFsyncRename)->UseRealTime();
BENCHMARK(BM_BareWriteFsyncRenameFolderFsync)->UseRealTime();

// Keeps the adjusted time under each run's full name for main; a later run with the same name
// replaces the earlier one.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  // A writable array, since mkdtemp puts the real folder name over the X characters.
  char pattern[] = "/tmp/lumen-bench-save-XXXXXX";
  if (!::mkdtemp(pattern)) return 1;
  gDir = pattern;
  // Has to come before the benchmarks run, so that their records go to the temporary folder.
  lumen::DataPaths::Set(lumen::DataPaths::Get().WithData(gDir));
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Indexing a missing name yields 0, so a benchmark left out by a filter just drops its ratio
  // line below.
  double ours = reporter.times["BM_DecorDataSave/real_time"];
  double bare = reporter.times["BM_BareWriteFsyncRename/real_time"];
  double durable = reporter.times["BM_BareWriteFsyncRenameFolderFsync/real_time"];
  if (ours > 0 && bare > 0) std::printf("ratio ours/bare write+fsync+rename: %.2f (goal <= 1.2)\n", ours / bare);
  if (ours > 0 && durable > 0) std::printf("ratio ours/bare with folder fsync: %.2f\n", ours / durable);
  fs::remove_all(gDir);
  benchmark::Shutdown();
  return 0;
}
