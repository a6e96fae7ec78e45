// Preference store costs: lookups and sets on a store of game size, and a Save against the bare
// atomic write of the same bytes (the ratio is what the encoding adds) and a plain file write.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "reporter.h"
#include "platform/core/atomic_file.h"
#include "platform/prefs/prefs_file.h"
#include "platform/prefs/prefs_store.h"

namespace {
namespace fs = std::filesystem;
using lumen::PrefsStore;

// The path is built on the first call and stays the same for the whole process, so main can delete
// everything at the end. The process id keeps simultaneous runs apart.
const fs::path& Dir() {
  static fs::path dir = fs::temp_directory_path() / ("lumen-bench-prefs-" + std::to_string(::getpid()));
  return dir;
}

// About what the game keeps: a few dozen keys of each type.
PrefsStore MakeStore(const fs::path& path) {
  PrefsStore s = PrefsStore::Open(path);
  for (int i = 0; i < 40; ++i) {
    s.SetInt("int_key_" + std::to_string(i), i * 1000);
    s.SetFloat("float_key_" + std::to_string(i), i * 0.25f);
    s.SetString("Tutorial_key_" + std::to_string(i), i % 2 ? "True" : "False");
  }
  return s;
}

void BM_GetInt(benchmark::State& state) {
  PrefsStore s = MakeStore(Dir() / "get.json");
  // MakeStore has set this key, so the lookup measured is a hit.
  for (auto _ : state) benchmark::DoNotOptimize(s.GetInt("int_key_27"));
}
BENCHMARK(BM_GetInt);

void BM_SetIntChanging(benchmark::State& state) {
  PrefsStore s = MakeStore(Dir() / "set.json");
  int v = 0;
  // Incrementing first means each call stores a value different from the one before, so no set
  // repeats the current value.
  for (auto _ : state) s.SetInt("int_key_27", ++v);
}
BENCHMARK(BM_SetIntChanging);

void BM_SaveAfterOneChange(benchmark::State& state) {
  PrefsStore s = MakeStore(Dir() / "save.json");
  int v = 0;
  for (auto _ : state) {
    // The change comes before each Save so that the store never reaches it unmodified.
    s.SetInt("int_key_27", ++v);
    if (!s.Save()) state.SkipWithError("save failed");
  }
}
// Writing to disk includes waiting that CPU time would miss, hence wall time. UseRealTime also
// appends "/real_time" to the benchmark's name, which the lookup in main relies on.
BENCHMARK(BM_SaveAfterOneChange)->UseRealTime();

void BM_AtomicWriteSameBytes(benchmark::State& state) {
  // Encoding happens once, ahead of the loop, so only the write is timed.
  std::string bytes = lumen::prefs_file::Encode(MakeStore(Dir() / "unused.json").Values());
  for (auto _ : state)
    if (!lumen::WriteFileAtomic(Dir() / "raw.json", bytes)) state.SkipWithError("write failed");
}
BENCHMARK(BM_AtomicWriteSameBytes)->UseRealTime();

void BM_PlainWriteSameBytes(benchmark::State& state) {
  std::string bytes = lumen::prefs_file::Encode(MakeStore(Dir() / "unused.json").Values());
  for (auto _ : state) {
    // The stream is destroyed at the end of each iteration, so flushing and closing the file count
    // towards the time.
    std::ofstream out(Dir() / "plain.json", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
}
BENCHMARK(BM_PlainWriteSameBytes)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  lumen::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto t = [&](const char* name) { return reporter.Time(std::string(name) + "/real_time"); };
  const double save = t("BM_SaveAfterOneChange"), atomic = t("BM_AtomicWriteSameBytes"),
               plain = t("BM_PlainWriteSameBytes");
  // The check avoids dividing by zero. A Save of 0.3 ms against an atomic write of 0.2 ms prints
  // 1.50, meaning half as much again.
  if (atomic > 0) std::printf("ratio Save / atomic write of the same bytes: %.2f\n", save / atomic);
  if (plain > 0) std::printf("ratio Save / plain file write of the same bytes: %.2f\n", save / plain);
  benchmark::Shutdown();
  fs::remove_all(Dir());
  return 0;
}
