/*
 * SearchSlot draws or mutates genomes and hands each to Evaluate, which takes it through a chain
 * of gates: the placement rules, a probe, the solver and then the external checker. The gate that
 * stops a candidate sets its verdict, and the fitness held at that point is what SearchSlot ranks
 * parents by. The level is played from an Overlay that lives only as long as the Evaluate call and
 * must be written before the solver or the checker reads it. RunProgram starts the checker and the
 * game as child processes. Screenshots and ContactSheet stand apart from the search and work on a
 * finished solution and on picture files.
 */
#include "pipeline.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <regex>

#include "check_plan.h"
#include "platform/core/atomic_file.h"
#include "platform/render/render_system.h"
#include "platform/save/json_read.h"

extern char** environ;

namespace lumen::levelgen {

namespace fs = std::filesystem;

namespace {

// The probe and the solver get the same prefix, so both act from the same moment of the level. Its
// last line is a plain wait, the form Screenshots looks for when it places the start picture.
std::string Prefix(int level) { return fmt::format("wait-until scene Level_{} 10\nwait 1.5\n", level); }

// Missing counts read as 0, and no runs give a rate of 0, so a solution that was never played
// cannot pass as winning on every seed.
double Rate(const nlohmann::json& tally) {
  const int runs = tally.value("runs", 0);
  return runs ? static_cast<double>(tally.value("wins", 0)) / runs : 0;
}

// The fewest needed inputs that can score `difficulty` (10·log2(1 + k) at best).
int InputsFor(double difficulty) { return std::max(1, static_cast<int>(std::ceil(std::exp2(difficulty / 10) - 1 - 1e-9))); }

}  // namespace

// RatingTable in plan.cpp reads several of these keys, so their spelling must match there; note
// that `few` is stored as "fewTaps". The placed, solved and kept flags and the script are left
// out.
nlohmann::json ToJson(const Rating& r) {
  return {{"verdict", r.verdict},   {"shortest", r.shortest},     {"solutionTime", r.solutionTime}, {"solutions", r.solutions},
          {"deadEnds", r.deadEnds}, {"nearMisses", r.nearMisses}, {"fewTaps", r.few},               {"dense", r.dense},
          {"difficulty", r.difficulty}, {"needed", r.needed},     {"inputs", r.inputs},             {"runs", r.runs}};
}

Overlay::Overlay(const fs::path& base, const fs::path& scratch, int n) : level_(n) {
  static int serial = 0;
  // The process id keeps generators running side by side apart, and the serial keeps overlays of
  // one process apart when a level is tried many times.
  dir_ = scratch / fmt::format("overlay-{}-{}-{}", ::getpid(), n, serial++);
  contentDir_ = dir_ / "content";
  std::error_code ec;
  // A folder left behind by an earlier process with the same id would make the links below fail on
  // names already there.
  fs::remove_all(dir_, ec);
  fs::create_directories(contentDir_ / "levels" / "solutions", ec);
  fs::create_directories(contentDir_ / "scenes", ec);
  if (ec) {
    error_ = "cannot create " + dir_.string() + ": " + ec.message();
    return;
  }
  const std::string mine = fmt::format("Level_{}", n);
  // A name is skipped when either the whole file name or its stem is listed: "Level_12" covers
  // both Level_12.json and Level_12.script, while "solutions" and "scenes" match folders.
  auto linkAll = [&](const fs::path& from, const fs::path& to, const std::set<std::string>& skip) {
    for (const auto& e : fs::directory_iterator(from, ec)) {
      const std::string name = e.path().filename().string();
      if (skip.count(name) || skip.count(e.path().stem().string())) continue;
      // The target must be absolute, because a relative link would be resolved from the overlay's
      // folder and not from the working directory.
      fs::create_symlink(fs::absolute(e.path()), to / name, ec);
      if (ec) error_ = "cannot link " + e.path().string() + ": " + ec.message();
    }
  };
  // The folders skipped here are the real ones made above; linking them whole would leave no room
  // to swap single files inside. Leaving out this level's own files keeps their names free for
  // WriteLevel.
  linkAll(base, contentDir_, {"levels", "scenes"});
  linkAll(base / "levels", contentDir_ / "levels", {"solutions", mine});
  linkAll(base / "levels" / "solutions", contentDir_ / "levels" / "solutions", {mine});
  linkAll(base / "scenes", contentDir_ / "scenes", {"Main.json"});
  // The main scene's last level must reach this one, or Play never loads it.
  auto text = ReadFile(base / "scenes" / "Main.json");
  nlohmann::json main = text ? ParseJson(*text) : nlohmann::json();
  bool raised = false;
  // Walks the whole scene, since the GameManager may sit at any depth. The lambda takes itself as
  // a parameter in order to recurse, and that needs the return type spelled out.
  auto raise = [&](auto&& self, nlohmann::json& j) -> void {
    if (j.is_object()) {
      if (j.contains("type") && j["type"] == "GameManager" && j.contains("maxLevel")) {
        // Only ever raises the number: with a maxLevel of 50, level 12 leaves it at 50 and level
        // 60 makes it 60.
        j["maxLevel"] = std::max(j["maxLevel"].get<int>(), n);
        raised = true;
      }
      for (auto& [k, v] : j.items()) self(self, v);
    } else if (j.is_array()) {
      for (auto& v : j) self(self, v);
    }
  };
  raise(raise, main);
  if (!raised) error_ = (base / "scenes" / "Main.json").string() + ": no GameManager with a maxLevel";
  else if (!WriteFileAtomic(contentDir_ / "scenes" / "Main.json", main.dump(1) + "\n")) error_ = "cannot write the main scene";
}

// Removing the tree deletes the links themselves, not the files in the base folder they point to.
// The error code form keeps a failed removal from throwing out of the destructor.
Overlay::~Overlay() {
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

// Evaluate calls this first with an empty solution, for the solver, and again with each winning
// script before the checker runs. A failure shows only through ok() and error().
void Overlay::WriteLevel(const nlohmann::json& level, const std::string& solution) {
  const std::string name = fmt::format("Level_{}", level_);
  if (!WriteFileAtomic(contentDir_ / "levels" / (name + ".json"), level.dump(1) + "\n") ||
      !WriteFileAtomic(contentDir_ / "levels" / "solutions" / (name + ".script"), solution))
    error_ = "cannot write " + name;
}

// The first argument is used as a path and is not looked up in PATH, so it must name the program's
// file. A child ended by a signal also gives -1.
int RunProgram(const std::vector<std::string>& argv, const fs::path& log) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers refer to the strings in argv, which must stay alive and unchanged until the spawn
  // has returned.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in the order they were added: stdout must already be the log here, or stderr
  // would go to the parent's stdout.
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &files, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) return -1;
  int status = 0;
  // A signal that arrives during the wait interrupts it without the child having ended, so the
  // wait is repeated.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The "Level N" in the comment line is one of the forms Renumber rewrites when the level gets
// another number.
std::string SolutionFile(int level, const Design& d, const std::string& moves) {
  return fmt::format("# Level {}: {}.\n{}", level, d.hint, moves);
}

Candidate Evaluate(const Genome& g, const Slot& slot, const fs::path& base, const fs::path& scratch, const Tools& tools,
                   const Effort& effort) {
  Candidate c;
  c.genome = g;
  c.design = Expand(g);
  Rating& r = c.rating;
  if (const std::string fault = PlacementFault(c.design); !fault.empty()) {
    r.verdict = "placement: " + fault;
    // Failures have fixed base scores, higher the later the stage that found them: -1000 for
    // placement, -900 for the probe, -800 for the solver, -700 for an idle win. The search can
    // thus rank candidates that are all far from kept.
    c.fitness = -1000;
    return c;
  }
  r.placed = true;
  c.level = LevelFile(c.design, slot.level);
  Overlay overlay(base, scratch, slot.level);
  overlay.WriteLevel(c.level, "");
  // Fitness keeps its default of -1e9 here, so a candidate stopped by a file error sorts behind
  // those that were really judged.
  if (!overlay.ok()) {
    r.verdict = overlay.error();
    return c;
  }
  SolverOptions so;
  so.content = overlay.content();
  so.level = slot.level;
  so.prefix = Prefix(slot.level);
  so.budget = effort.solverBudget;
  so.gaps = effort.pauses;
  so.jobs = effort.jobs;
  const Offer offer = ProbeOffer(so.content, slot.level, so.seed, so.prefix);
  if (!offer.error.empty()) {
    r.verdict = "probe: " + offer.error;
    c.fitness = -900;
    return c;
  }
  const std::vector<Action> actions = ActionLibrary(offer);
  // Solutions longer than five actions are not searched for, and with fewer actions on offer the
  // depth is their number.
  so.maxDepth = std::min<size_t>(actions.size(), 5);
  const SolveResult s = Solve(so, actions);
  r.runs = s.runs;
  r.solutions = s.solutions;
  r.deadEnds = s.DeadEndShare();
  r.nearMisses = s.nearMisses;
  double best = 0;
  for (const Branch& b : s.branches) best = std::max(best, b.progress);
  if (!s.error.empty()) {
    r.verdict = "solver: " + s.error;
    c.fitness = -800;
    return c;
  }
  if (s.idleWins) {
    r.verdict = "wins with no input";
    c.fitness = -700;
    return c;
  }
  if (!s.shortest) {
    r.verdict = s.exhausted ? "no solution" : "no solution within the budget";
    // The best progress of any branch separates the unsolved: a best of 0.4 scores -460, a best of
    // 0.1 scores -490.
    c.fitness = -500 + 100 * best;
    return c;
  }
  r.solved = true;
  const Branch& shortest = s.branches[*s.shortest];
  r.shortest = static_cast<int>(shortest.actions.size());
  r.solutionTime = shortest.time;
  // The length of the solution caps the score, so a level that cannot reach the band is dropped
  // before the checker runs. With a low of 18, three inputs are called for, and a two-action win
  // ends here with -200.
  if (r.shortest < InputsFor(slot.low)) {
    r.verdict = fmt::format("too easy: {} action(s) win", r.shortest);
    c.fitness = -300 + 50 * r.shortest;
    return c;
  }
  // The checker plays the shortest solutions (quickest first) until one wins on every seed.
  std::vector<const Branch*> wins;
  for (const Branch& b : s.branches)
    if (b.won && b.actions.size() == shortest.actions.size()) wins.push_back(&b);
  // Quickest first, but a solution that needs the quickest pause is the last resort: the other
  // seeds may not forgive it.
  const double quickest = so.gaps.empty() ? 0 : *std::min_element(so.gaps.begin(), so.gaps.end());
  auto hurried = [&](const Branch* b) { return std::count(b->gaps.begin(), b->gaps.end(), quickest); };
  // Pairs compare the number of quickest pauses first and the time second: a 9 s solution without
  // such a pause goes ahead of a 5 s one that has one.
  std::sort(wins.begin(), wins.end(), [&](const Branch* a, const Branch* b) {
    return std::pair(hurried(a), a->time) < std::pair(hurried(b), b->time);
  });
  if (wins.size() > 3) wins.resize(3);
  c.fitness = -200;
  for (const Branch* w : wins) {
    const std::string script = SolutionFile(slot.level, c.design, BranchScript(so, actions, *w));
    overlay.WriteLevel(c.level, script);
    const fs::path json = scratch / fmt::format("check-{}-{}.json", ::getpid(), slot.level);
    const int rc = RunProgram({tools.checker.string(), "--content", overlay.content().string(), "--level", std::to_string(slot.level),
                               "--seeds", std::to_string(effort.checkSeeds), "--rules", "1,2,3,4,5", "-j", std::to_string(effort.jobs),
                               "--json", json.string()},
                              scratch / fmt::format("check-{}-{}.log", ::getpid(), slot.level));
    auto text = ReadFile(json);
    auto j = text ? ParseJson(*text) : nlohmann::json();
    std::error_code ec;
    // The file name is the same for each solution of this candidate, so the report must go before
    // the next pass, which could otherwise read it as its own.
    fs::remove(json, ec);
    // Exit codes 0 and 1 both come with a report worth reading; anything else, or a report without
    // levels, ends the evaluation.
    if (rc < 0 || rc > 1 || !j.is_object() || !j.contains("levels") || j["levels"].empty()) {
      r.verdict = "the checker did not run";
      return c;
    }
    const nlohmann::json& L = j["levels"][0];
    r.script = script;
    r.few = Rate(L["fewTaps"]);
    r.dense = Rate(L["dense"]);
    r.difficulty = L.value("difficulty", -1.0);
    r.inputs = L.value("inputs", 0);
    r.needed = 0;
    for (const auto& n : L["inputNeeded"]) r.needed += n.get<bool>() ? 1 : 0;
    std::vector<std::string> broken;
    for (const auto& b : L["broken"]) broken.push_back(fmt::format("rule {}: {}", b.value("rule", 0), b.value("why", "")));
    const bool seedsWin = Rate(L["solution"]) >= 1.0;
    // Nearer to kept: every seed wins, every input needed, random play rarely wins, in the band.
    const double below = std::max(0.0, slot.low - r.difficulty), above = std::max(0.0, r.difficulty - slot.high);
    // Example for a band of 21 to 24 and a few-taps limit of 0.10: all seeds win, 3 of 4 inputs
    // are needed, few is 0.15, dense is within its limit and the difficulty is 20, giving 100 - 30
    // - 10 - 5 = 55. Taking the maximum keeps the best of the solutions tried, so a worse one
    // played later cannot lower it.
    c.fitness = std::max(c.fitness, 100 - (seedsWin ? 0 : 60) - 30.0 * (r.inputs - r.needed) - 200 * std::max(0.0, r.few - effort.fewLimit) -
                                        100 * std::max(0.0, r.dense - effort.denseLimit) - 5 * (below + above));
    if (!seedsWin) {
      r.verdict = "the solution does not win on every seed";
      continue;
    }
    if (!broken.empty()) {
      r.verdict = broken.front();
      return c;
    }
    if (below > 0 || above > 0) {
      r.verdict = fmt::format("difficulty {:.1f} outside {:.0f}–{:.0f}", r.difficulty, slot.low, slot.high);
      return c;
    }
    r.kept = true;
    r.verdict = "kept";
    return c;
  }
  // Reached when no solution tried won on every seed: the rating describes the last one played,
  // the fitness the best.
  return c;
}

std::optional<Candidate> SearchSlot(const Slot& slot, const fs::path& base, const fs::path& scratch, const Tools& tools,
                                    const Effort& effort, std::mt19937_64& rng, std::vector<Candidate>* tried,
                                    const std::function<void(const Candidate&)>& judged) {
  std::vector<Candidate> pool;
  // A genome the placement rules turn down costs nothing to find; only laid-out ones are played.
  auto placeable = [&](auto make) {
    for (int tries = 0; tries < 200; ++tries) {
      Genome g = make();
      if (PlacementFault(Expand(g)).empty()) return g;
    }
    // After 200 refusals one more genome goes out unchecked; if it does not fit either, Evaluate
    // turns it down at its first gate.
    return make();
  };
  // The first third of the effort is spent on random genomes, 8 of 24 by default, and at least
  // one, so there is a parent to mutate afterwards.
  const int opening = std::max(1, effort.candidates / 3);
  for (int k = 0; k < effort.candidates; ++k) {
    Genome g;
    if (k < opening || pool.empty()) {
      g = placeable([&] { return RandomGenome(slot.idea, slot.guarded, rng); });
    } else {
      // Tournament of two among the best few, then a neighbour of the winner.
      std::sort(pool.begin(), pool.end(), [](const Candidate& a, const Candidate& b) { return a.fitness > b.fitness; });
      const size_t top = std::min<size_t>(pool.size(), 4);
      std::uniform_int_distribution<size_t> pick(0, top - 1);
      const size_t a = pick(rng), b = pick(rng);
      // The pool is sorted, so the smaller index is the fitter one: with four to pick from, the
      // best is the parent in 7 of 16 draws and the fourth in 1 of 16. The reference holds only
      // until the pool grows again below.
      const Genome& parent = pool[std::min(a, b)].genome;
      g = placeable([&] { return Mutate(parent, rng); });
    }
    Candidate c = Evaluate(g, slot, base, scratch, tools, effort);
    if (judged) judged(c);
    if (tried) tried->push_back(c);
    if (c.rating.kept) return c;
    pool.push_back(std::move(c));
  }
  return std::nullopt;
}

bool Screenshots(const Tools& tools, const fs::path& content, int level, const std::string& solution, const fs::path& start,
                 const fs::path& win, const fs::path& scratch, std::string& error) {
  // The start picture after the opening pause; the win picture a moment after the win, before the
  // complete screen covers the level (as scripts/level_screenshots.sh takes them).
  std::string script;
  bool shot = false;
  std::istringstream in(solution);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("wait-until field /ViewGameOver.isVisible true", 0) == 0) {
      script += "wait-until field @GameManager.isGameOver true 40\nwait 0.8\nscreenshot " + win.string() + "\n";
    }
    script += line + "\n";
    // The whole line has to match, so "wait 1.5" does and "wait-until scene ..." does not. Only
    // the first such line counts; later waits belong to the moves.
    if (!shot && std::regex_match(line, std::regex("wait [0-9.]+"))) {
      script += "screenshot " + start.string() + "\n";
      shot = true;
    }
  }
  const fs::path file = scratch / fmt::format("shots-{}-{}.script", ::getpid(), level);
  const fs::path data = scratch / fmt::format("shots-{}-{}", ::getpid(), level);
  std::error_code ec;
  // The game starts with an empty data folder, so nothing saved by an earlier run can change how
  // the level plays.
  fs::remove_all(data, ec);
  if (!WriteFileAtomic(file, script)) {
    error = "cannot write " + file.string();
    return false;
  }
  const int rc = RunProgram({tools.game.string(), "--headless", "--content", content.string(), "--data-dir", data.string(), "--scene",
                             fmt::format("Level_{}", level), "--seed", "1", "--script", file.string()},
                            scratch / fmt::format("shots-{}-{}.log", ::getpid(), level));
  fs::remove_all(data, ec);
  fs::remove(file, ec);
  // A script that lacks one of the two marker lines takes fewer pictures yet may still end with 0,
  // so the files are looked for as well.
  if (rc != 0 || !fs::exists(start) || !fs::exists(win)) {
    error = fmt::format("the game could not take the pictures (exit code {})", rc);
    return false;
  }
  return true;
}

bool ContactSheet(const std::vector<fs::path>& pictures, int columns, int cellWidth, const fs::path& out, std::string& error) {
  if (pictures.empty() || columns < 1 || cellWidth < 8) {
    error = "nothing to put on the sheet";
    return false;
  }
  std::vector<SDL_Surface*> shots;
  // The surfaces are plain pointers owned by this function, so each way out after this point has
  // to call this.
  auto release = [&] {
    for (SDL_Surface* s : shots) SDL_FreeSurface(s);
  };
  for (const fs::path& p : pictures) {
    SDL_Surface* raw = IMG_Load(p.c_str());
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!s) {
      error = p.string() + ": " + IMG_GetError();
      release();
      return false;
    }
    shots.push_back(s);
  }
  // The first picture sets the shape of all cells: 1920 by 1080 at a width of 320 gives a height
  // of 180. A picture with other proportions is stretched to fit.
  const int cellHeight = cellWidth * shots[0]->h / std::max(1, shots[0]->w), pad = 6;
  const int cols = std::min<int>(columns, static_cast<int>(shots.size()));
  // Rounds up, so a last row that is not full still gets its space: 7 pictures in 3 columns take 3
  // rows.
  const int rows = (static_cast<int>(shots.size()) + cols - 1) / cols;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * (cellWidth + pad) + pad, rows * (cellHeight + pad) + pad, 32,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!sheet) {
    error = SDL_GetError();
    release();
    return false;
  }
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 40, 44, 56, 255));
  for (size_t i = 0; i < shots.size(); ++i) {
    const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    SDL_Rect to{pad + col * (cellWidth + pad), pad + row * (cellHeight + pad), cellWidth, cellHeight};
    // Without blending the pixels are copied as they are, alpha included, instead of being mixed
    // with the sheet's background.
    SDL_SetSurfaceBlendMode(shots[i], SDL_BLENDMODE_NONE);
    SDL_BlitScaled(shots[i], nullptr, sheet, &to);
  }
  const bool ok = SavePng(sheet, out, &error);
  SDL_FreeSurface(sheet);
  release();
  return ok;
}

}  // namespace lumen::levelgen
