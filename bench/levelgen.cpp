// The level generator's speed: candidates laid out, solved and checked per second on one core
// (one worker process at a time), and the time its search takes to keep one level at each
// difficulty band of the default chain. Real time: the work runs in worker processes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fmt/format.h>
#include <random>

#include "pipeline.h"
#include "plan.h"

namespace {

namespace fs = std::filesystem;
using namespace lumen::levelgen;

const Tools kTools{LUMEN_LEVELCHECK, LUMEN_GAME};

fs::path Scratch() {
  fs::path dir = fs::temp_directory_path() / fmt::format("lumen-bench-levelgen-{}", ::getpid());
  fs::create_directories(dir);
  return dir;
}

Effort OneCore() {
  Effort e;
  e.jobs = 1;
  return e;
}

// One candidate each iteration: laid out, solved (the solver's budget), checked at the search's
// seeds. The slot's idea turns with the argument.
void BM_Candidate(benchmark::State& state) {
  const Idea idea = kIdeas[static_cast<size_t>(state.range(0))];
  const Slot slot{40, idea, false, 18, 20.5};
  const fs::path scratch = Scratch();
  std::mt19937_64 rng(7);
  size_t runs = 0;
  for (auto _ : state) {
    Genome g = RandomGenome(idea, false, rng);
    while (!PlacementFault(Expand(g)).empty()) g = RandomGenome(idea, false, rng);
    const Candidate c = Evaluate(g, slot, LUMEN_CONTENT_DIR, scratch, kTools, OneCore());
    runs += c.rating.runs;
    benchmark::DoNotOptimize(c.fitness);
  }
  state.counters["candidates_per_s_per_core"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["solver_runs_per_s_per_core"] = benchmark::Counter(static_cast<double>(runs), benchmark::Counter::kIsRate);
  state.SetLabel(IdeaName(idea));
  fs::remove_all(scratch);
}
BENCHMARK(BM_Candidate)->DenseRange(0, 3)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

// The search until one level is kept, per band of the default plan: three pins, then four.
void BM_FindKept(benchmark::State& state) {
  const bool guarded = state.range(0) != 0;
  const Slot slot = DefaultPlan({guarded ? 51 : 27}).front();
  const fs::path scratch = Scratch();
  Effort e = OneCore();
  e.candidates = 40;
  std::mt19937_64 rng(3);
  int found = 0, tried = 0;
  for (auto _ : state) {
    std::vector<Candidate> all;
    found += SearchSlot(slot, LUMEN_CONTENT_DIR, scratch, kTools, e, rng, &all) ? 1 : 0;
    tried += static_cast<int>(all.size());
  }
  state.counters["kept"] = found;
  state.counters["candidates"] = tried;
  state.SetLabel(fmt::format("{} band {:.1f}-{:.1f}", IdeaName(slot.idea), slot.low, slot.high));
  fs::remove_all(scratch);
}
BENCHMARK(BM_FindKept)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
