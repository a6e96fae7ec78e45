// lumenhaus-levelcheck: plays every level (or one) headless in worker processes, the way careful
// and careless players would, prints what it found and fails when a level breaks a rule.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <fmt/format.h>
#include <iostream>
#include <set>

#include "check_plan.h"
#include "level_session.h"
#include "platform/core/atomic_file.h"
#include "platform/save/json_read.h"
#include "run_pool.h"
#include "shell/game_manager.h"

namespace fs = std::filesystem;
using namespace lumen;
using namespace lumen::levelcheck;

namespace {

// Plays the chosen levels in worker processes and judges what comes back. `main` reads the
// options, settings, expected breaches and levels first, so bad input ends the run before anything
// is played. It then plays two batches: a probe of each level, and the solution, ablation, random
// and alternative runs, some of which are planned from the probe. Answers find their job by
// position in `work` and are folded into one `LevelReport` per level for `Judge`. The exit code is
// 0 when nothing unexpected broke, 1 for an unexpected breach and 2 for bad usage or an unwritable
// findings file.
enum class Part { Probe, Solution, Ablation, Order, Greedy, FewTaps, Dense };

// One session's worth of work. What `script` holds depends on `part`: a complete script for
// solution, ablation, order and greedy runs, the solution's prefix for random players, and nothing
// for a probe.
struct Job {
  int level = 0;
  Part part = Part::Probe;
  uint64_t seed = 0;
  std::string script;
  size_t index = 0;  // the ablated input
};

struct Level {
  int number = 0;
  SolutionScript solution;
  std::vector<std::string> pieces;
};

// An empty optional means the file could not be read, which callers report differently from a file
// with bad contents.
std::optional<std::string> Slurp(const fs::path& p) { return ReadFile(p); }

// Runs inside a worker, where it builds the one session that process may hold. The answer carries
// `error`, `probe` or `run`, and the caller tells them apart by that key.
nlohmann::json RunJob(const fs::path& content, const Job& job, const std::vector<std::string>& pieces) {
  LevelSession session(content, job.level, job.seed);
  std::string error;
  if (!session.Start(error)) return {{"error", error}};
  switch (job.part) {
    case Part::Probe:
      return {{"probe", ToJson(session.Probe(pieces))}};
    case Part::FewTaps:
    case Part::Dense:
      return {{"run", ToJson(session.PlayRandom(job.part == Part::Dense, job.script, job.seed))}};
    // Solution, ablation, order and greedy jobs all arrive as finished scripts, so they are played
    // alike.
    default:
      return {{"run", ToJson(session.Play(job.script))}};
  }
}

// Throws on the first item that is not a rule, so a mistyped list never judges fewer rules than
// asked.
std::set<int> ParseRules(const std::string& text) {
  std::set<int> rules;
  size_t at = 0;
  // `<=` lets the piece after the last comma be looked at even when it is empty, so "1," and ""
  // are refused. For "1,2" the start moves 0, 2, 4 and the loop ends, as 4 is past the length of
  // 3.
  while (at <= text.size()) {
    const size_t comma = std::min(text.find(',', at), text.size());
    const std::string item = text.substr(at, comma - at);
    if (item == "solution") rules.insert(1);
    else if (item.size() == 1 && item[0] >= '1' && item[0] <= '6') rules.insert(item[0] - '0');
    else throw CLI::ValidationError("--rules", "rules are numbers 1 to 6 (or \"solution\"), not \"" + item + "\"");
    at = comma + 1;
  }
  return rules;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"lumenhaus-levelcheck — plays the levels the way players would and checks the rules they keep"};
  std::string content = LUMEN_CONTENT_DIR, jsonOut, rulesText = "1,2,3,4,5,6", settingsFile = LUMEN_LEVELCHECK_RULES, expectFile;
  std::vector<int> only;
  // `sysconf` returns -1 when the count is unknown, so the default is held at one worker or more.
  int seeds = 20, jobs = static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
  uint64_t seed = 1;
  size_t orderLimit = 24;
  app.add_option("--content", content, "Folder of the game's content (default: the build's)");
  app.add_option("--level", only, "Check only this level (repeatable)");
  app.add_option("--seeds", seeds, "Random players' runs per kind and level")->check(CLI::Range(0, 10000));
  app.add_option("--seed", seed, "First seed; run k of a kind plays seed + k");
  app.add_option("-j,--jobs", jobs, "Worker processes at once (default: every core)")->check(CLI::Range(1, 1024));
  app.add_option("--json", jsonOut, "Also write the findings to this JSON file");
  app.add_option("--rules", rulesText, "Rules to judge, e.g. 1,2,5 (only what they need is played)");
  app.add_option("--settings", settingsFile, "Judging settings (tutorials, curve margin, new-mechanic levels)");
  app.add_option("--expect", expectFile, "Breaches that are known today ({\"5\": [2, 3]}); only others fail the run");
  app.add_option("--order-limit", orderLimit, "Most pin or source orders tried per level");
  std::set<int> rules;
  // `ParseRules` throws a CLI11 error as well, so it shares this handler with the option parser.
  try {
    app.parse(argc, argv);
    rules = ParseRules(rulesText);
  } catch (const CLI::ParseError& e) {
    // `exit` prints the message and returns 0 for `--help`. Every other code becomes 2, because 1
    // is reserved for rule breaches.
    return app.exit(e) == 0 ? 0 : 2;
  }
  auto usage = [](const std::string& why) {
    std::cerr << "lumenhaus-levelcheck: " << why << "\n";
    return 2;
  };

  std::string error;
  auto settingsText = Slurp(settingsFile);
  if (!settingsText) return usage(settingsFile + ": cannot be read");
  auto settings = ReadRuleSettings(*settingsText, error);
  if (!settings) return usage(settingsFile + ": " + error);
  Expected expected;
  if (!expectFile.empty()) {
    auto text = Slurp(expectFile);
    // `e` is empty both when the file cannot be read and when it is malformed; `text` tells which
    // message to give.
    auto e = text ? ReadExpected(*text, error) : std::nullopt;
    if (!e) return usage(expectFile + ": " + (text ? error : "cannot be read"));
    expected = *e;
  }

  // The levels: content/levels/Level_N.json with a solution next to it.
  std::vector<Level> levels;
  const fs::path levelDir = fs::path(content) / "levels";
  std::error_code ec;
  // With `ec`, a folder that cannot be opened gives an empty loop instead of an exception, and the
  // error is reported after it.
  for (const auto& e : fs::directory_iterator(levelDir, ec)) {
    const int n = GameManager::LevelNumberOf(e.path().stem().string());
    if (e.path().extension() != ".json" || n <= 0) continue;
    // Levels that were not asked for are skipped before their files are read, so a broken solution
    // elsewhere does not stop a `--level` run.
    if (!only.empty() && std::find(only.begin(), only.end(), n) == only.end()) continue;
    Level level;
    level.number = n;
    const fs::path solution = levelDir / "solutions" / (e.path().stem().string() + ".script");
    auto script = Slurp(solution);
    if (!script) return usage(solution.string() + ": cannot be read (every level has a solution)");
    auto parsed = ReadSolution(*script, error);
    if (!parsed) return usage(solution.string() + ": " + error);
    level.solution = *parsed;
    auto file = Slurp(e.path());
    // An unreadable file becomes a null value, which fails the object check below just as a
    // malformed one does.
    auto j = file ? ParseJson(*file) : nlohmann::json();
    if (!j.is_object()) return usage(e.path().string() + ": not a level file");
    level.pieces = ActivePieces(j);
    levels.push_back(std::move(level));
  }
  if (ec) return usage(levelDir.string() + ": " + ec.message());
  // Directory order is unspecified. The reports are built in this order, so sorting gives a stable
  // output by level number.
  std::sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return a.number < b.number; });
  if (levels.empty()) return usage("no level to check in " + levelDir.string());
  // A requested level that was not found ends the run, even when other requested levels exist.
  for (int n : only)
    if (std::none_of(levels.begin(), levels.end(), [n](const Level& l) { return l.number == n; }))
      return usage(fmt::format("there is no level {}", n));

  // Rule 6 compares difficulties, and a difficulty is made of solution, ablation, random and
  // alternative runs. It therefore switches on every part below.
  const bool curve = rules.count(6) > 0;
  const bool wantSolution = rules.count(1) || rules.count(2) || curve;
  const bool wantAblation = rules.count(2) || curve;
  // With `--seeds 0` no random run is made and `randomPlayed` stays false, so the level is left
  // without a difficulty.
  const bool wantRandom = (rules.count(3) || curve) && seeds > 0;
  const bool wantAlternatives = rules.count(4) || curve;
  // Pin orders and cuts are planned from the probe, so rule 4 needs one even when rule 5 is not
  // judged.
  const bool wantProbe = rules.count(5) || wantAlternatives || curve;
  const auto began = std::chrono::steady_clock::now();

  // Expects a level from `levels`, since the result of the search is used unchecked. Jobs are made
  // from that list alone.
  auto pieceList = [&](int level) -> const std::vector<std::string>& {
    return std::find_if(levels.begin(), levels.end(), [&](const Level& l) { return l.number == level; })->pieces;
  };
  std::vector<Job> work;
  // Appends a batch to `work`, plays it and returns the batch's start together with the answers,
  // so answer i belongs to `work[first + i]`. It takes the batch by value, which lets the caller
  // clear and refill its own.
  auto run = [&](std::vector<Job> batch) {
    const size_t first = work.size();
    work.insert(work.end(), batch.begin(), batch.end());
    return std::pair{first, RunInWorkers(batch.size(), jobs, [&, first](size_t i) {
                       const Job& job = work[first + i];
                       return RunJob(content, job, pieceList(job.level));
                     })};
  };

  std::vector<LevelReport> reports;
  for (const Level& l : levels) {
    LevelReport r;
    r.level = l.number;
    r.inputs = static_cast<int>(l.solution.inputs.size());
    reports.push_back(r);
  }
  // The reference stays valid because `reports` does not grow after the loop above.
  auto report = [&](int level) -> LevelReport& {
    return *std::find_if(reports.begin(), reports.end(), [&](const LevelReport& r) { return r.level == level; });
  };

  // First a look at every level: the pins and cuts worth trying come from it.
  std::vector<Job> batch;
  if (wantProbe)
    for (const Level& l : levels) batch.push_back({l.number, Part::Probe, seed, "", 0});
  auto [probeFirst, probes] = run(batch);
  for (size_t i = 0; i < probes.size(); ++i) {
    LevelReport& r = report(work[probeFirst + i].level);
    if (probes[i].contains("probe")) {
      r.probe = ProbeFromJson(probes[i]["probe"]);
      r.probed = true;
    } else {
      // `probed` stays false, so no alternatives are planned for this level, and the note explains
      // why in the output.
      r.notes.push_back("probe: " + probes[i].value("error", "no answer"));
    }
  }

  batch.clear();
  for (const Level& l : levels) {
    LevelReport& r = report(l.number);
    const std::string prefix = l.solution.Prefix();
    if (wantSolution)
      for (int k = 0; k < settings->solutionSeeds; ++k) batch.push_back({l.number, Part::Solution, seed + k, l.solution.Text(), 0});
    // One run for each input of the solution, with that input replaced by idle time. `index`
    // carries the input's place back to the report.
    if (wantAblation)
      for (size_t k = 0; k < l.solution.inputs.size(); ++k) batch.push_back({l.number, Part::Ablation, seed, l.solution.Without(k), k});
    if (wantRandom)
      for (int k = 0; k < seeds; ++k) {
        batch.push_back({l.number, Part::FewTaps, seed + k, prefix, 0});
        batch.push_back({l.number, Part::Dense, seed + k, prefix, 0});
      }
    if (wantAlternatives && r.probed) {
      for (const Attempt& a : PinOrders(r.probe, prefix, orderLimit)) batch.push_back({l.number, Part::Order, seed, a.script, 0});
      for (const Attempt& a : GreedyCuts(r.probe, prefix, orderLimit)) batch.push_back({l.number, Part::Greedy, seed, a.script, 0});
    }
    // Sized here because the answers below write to it by index.
    r.inputNeeded.assign(l.solution.inputs.size(), false);
    r.ablated = wantAblation;
    r.randomPlayed = wantRandom;
  }
  auto [playFirst, played] = run(batch);
  for (size_t i = 0; i < played.size(); ++i) {
    const Job& job = work[playFirst + i];
    LevelReport& r = report(job.level);
    if (!played[i].contains("run")) {
      r.notes.push_back(played[i].value("error", "no answer"));
      // An ablation without an answer proves nothing, so the input counts as needed rather than
      // being reported as spare.
      if (job.part == Part::Ablation) r.inputNeeded[job.index] = true;
      // A solution run without an answer counts as played but not won: one such run among five
      // gives 4 of 5.
      if (job.part == Part::Solution) ++r.solution.runs;
      continue;
    }
    const RunResult result = RunFromJson(played[i]["run"]);
    auto count = [&](Tally& t) {
      ++t.runs;
      if (result.won) ++t.wins;
    };
    switch (job.part) {
      case Part::Solution:
        count(r.solution);
        if (job.seed == seed) r.solutionTime = result.time;
        if (!result.note.empty()) r.notes.push_back(fmt::format("solution, seed {}: {}", job.seed, result.note));
        break;
      case Part::Ablation:
        // The input is needed exactly when the script without it does not win.
        r.inputNeeded[job.index] = !result.won;
        break;
      case Part::Order:
        count(r.orders);
        break;
      case Part::Greedy:
        count(r.greedy);
        break;
      case Part::FewTaps:
      case Part::Dense: {
        const bool dense = job.part == Part::Dense;
        count(dense ? r.dense : r.few);
        // Keeps up to two winning random runs per level. The transcript under the heading is a
        // driver script that can be replayed.
        if (result.won && r.examples.size() < 2)
          r.examples.push_back(fmt::format("# {} random play, seed {} (wins at {:.1f} s)\n{}", dense ? "dense" : "few-tap", job.seed,
                                           result.time, result.transcript));
        break;
      }
      // Probes were played in the first batch and do not occur here; the case completes the
      // switch.
      case Part::Probe:
        break;
    }
  }

  const std::vector<Breach> breaches = Judge(reports, *settings, rules);
  std::cout << Table(reports, breaches);
  int unexpected = 0;
  for (const Breach& b : breaches) {
    // Checking `count` first keeps `expected[...]` from adding an empty entry for a level that is
    // not listed.
    const bool known = expected.count(b.level) && expected[b.level].count(b.rule);
    if (!known) ++unexpected;
    std::cout << fmt::format("level {} breaks rule {}{}: {}\n", b.level, b.rule, known ? " (expected)" : "", b.why);
  }
  for (const auto& [listed, list] : expected)
    for (int rule : list) {
      const int level = listed;  // clang 14 cannot capture a structured binding in a lambda
      // An absent breach means something only if the rule was judged and the level played. With
      // `--level 1`, an entry for level 2 is passed over in silence.
      const bool ran = rules.count(rule) && std::any_of(reports.begin(), reports.end(), [&](const LevelReport& r) { return r.level == level; });
      const bool broken = std::any_of(breaches.begin(), breaches.end(), [&](const Breach& b) { return b.level == level && b.rule == rule; });
      if (ran && !broken) std::cout << fmt::format("level {} keeps rule {} now: drop it from {}\n", level, rule, expectFile);
    }
  for (const LevelReport& r : reports)
    for (const std::string& n : r.notes) std::cout << fmt::format("level {}: {}\n", r.level, n);
  if (auto r = CurveCorrelation(reports)) std::cout << fmt::format("level number and difficulty correlate {:.2f}\n", *r);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::cout << fmt::format("{} runs on {} workers in {:.0f} s; {} rule breach(es), {} not expected\n", work.size(), jobs, seconds,
                           breaches.size(), unexpected);

  if (!jsonOut.empty()) {
    nlohmann::json all{{"seed", seed}, {"seeds", seeds}, {"rules", rules}, {"levels", nlohmann::json::array()}};
    if (auto r = CurveCorrelation(reports)) all["curveCorrelation"] = *r;
    for (const LevelReport& r : reports) all["levels"].push_back(ToJson(r, breaches));
    std::ofstream out(jsonOut, std::ios::trunc);
    out << all.dump(1) << "\n";
    // Output is buffered, so a full disk may show up only on the flush. A file that could not be
    // opened is caught here too.
    if (!out.flush()) {
      std::cerr << "lumenhaus-levelcheck: cannot write " << jsonOut << "\n";
      return 2;
    }
  }
  // Expected breaches are printed above but do not fail the run.
  return unexpected ? 1 : 0;
}
