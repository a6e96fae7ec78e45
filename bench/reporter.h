#pragma once
// The console table of Google Benchmark, keeping every run so a program can print its own
// summary lines (ratios, shares of a frame) after the table.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace lumen::bench {

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    runs_.insert(runs_.end(), runs.begin(), runs.end());
    ConsoleReporter::ReportRuns(runs);
  }
  /// Real time, in the run's unit, of the run named `name` (as benchmark_name(), e.g.
  /// "BM_Save/real_time"); with repetitions, of its median. -1 when there is no such run.
  double Time(const std::string& name) const {
    const Run* r = Find(name);
    return r ? r->GetAdjustedRealTime() : -1;
  }
  /// The run named `name` (its median with repetitions), or null.
  const Run* Find(const std::string& name) const {
    const Run* plain = nullptr;
    for (const Run& r : runs_) {
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median" && r.run_name.str() == name) return &r;
      if (r.run_type == Run::RT_Iteration && r.benchmark_name() == name && !plain) plain = &r;
    }
    return plain;
  }
  /// Every median run (the programs that repeat their benchmarks).
  std::vector<const Run*> Medians() const {
    std::vector<const Run*> out;
    for (const Run& r : runs_)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") out.push_back(&r);
    return out;
  }
  const std::vector<Run>& runs() const { return runs_; }

 private:
  std::vector<Run> runs_;
};

}  // namespace lumen::bench
