#pragma once
// From a genome to a kept level: lay it out, play it in a content folder of its own, solve it,
// check it with the level checker, rate it; and the search that mutates candidates until one is
// kept for a level's slot.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "grammar.h"
#include "solver.h"

namespace lumen::levelgen {

/// Programs the generator runs: the level checker and the game (for pictures).
struct Tools {
  std::filesystem::path checker, game;
};

/// A level's place in the chain: its number, the idea it shows, its difficulty band.
struct Slot {
  int level = 0;
  Idea idea = Idea::LavaSump;
  bool guarded = false;  // with the neck's pin: one input more
  double low = 0, high = 100;
};

/// How hard the generator looks.
struct Effort {
  int jobs = 2;
  size_t solverBudget = 150;  // runs of the solver per candidate
  std::vector<double> pauses{0.6, 2.5, 5};  // the solver's choice of pauses between actions
  int checkSeeds = 6;         // random players' runs per kind while searching
  int candidates = 24;        // candidates per slot before it gives up
  double fewLimit = 0.10, denseLimit = 0.25;  // the shipped levels' limits (levelcheck_rules.json)
};

/// What the generator knows of a candidate.
struct Rating {
  bool placed = false, solved = false, kept = false;
  std::string verdict;   // why it was not kept, or "kept"
  int shortest = 0;      // actions of the shortest solution
  double solutionTime = -1;
  int solutions = 0;
  double deadEnds = 0;   // share of searched branches
  int nearMisses = 0;
  double few = 0, dense = 0;  // random players' win rates (the checker's)
  double difficulty = -1;     // the checker's score
  int needed = 0, inputs = 0;
  size_t runs = 0;
  std::string script;  // the solution
};
nlohmann::json ToJson(const Rating& r);

/// A content folder that is `base` with level `n` replaced (links to everything else), `maxLevel`
/// at least `n`; removed with the object.
class Overlay {
 public:
  Overlay(const std::filesystem::path& base, const std::filesystem::path& scratch, int n);
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;
  const std::filesystem::path& content() const { return contentDir_; }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void WriteLevel(const nlohmann::json& level, const std::string& solution);

 private:
  std::filesystem::path dir_, contentDir_;
  int level_;
  std::string error_;
};

/// Runs `argv` (no shell) with its output into `log`; its exit code, or -1 when it cannot start.
int RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& log);

/// A candidate laid out, solved, checked and rated for `slot`.
struct Candidate {
  Genome genome;
  Design design;
  nlohmann::json level;
  Rating rating;
  double fitness = -1e9;  // the search's order: higher is nearer to kept
};
Candidate Evaluate(const Genome& g, const Slot& slot, const std::filesystem::path& base, const std::filesystem::path& scratch,
                   const Tools& tools, const Effort& effort);

/// Random candidates, then mutations of the best, until one is kept or the effort is spent.
std::optional<Candidate> SearchSlot(const Slot& slot, const std::filesystem::path& base, const std::filesystem::path& scratch,
                                    const Tools& tools, const Effort& effort, std::mt19937_64& rng, std::vector<Candidate>* tried,
                                    const std::function<void(const Candidate&)>& judged = {});

/// The solution script as shipped: a comment saying what the player must see and do, the moves.
std::string SolutionFile(int level, const Design& d, const std::string& moves);

/// Start and win pictures of a level by playing its solution with the game.
bool Screenshots(const Tools& tools, const std::filesystem::path& content, int level, const std::string& solution,
                 const std::filesystem::path& start, const std::filesystem::path& win, const std::filesystem::path& scratch,
                 std::string& error);

/// One picture of all `pictures` side by side, `columns` to a row, each scaled to `cellWidth`.
bool ContactSheet(const std::vector<std::filesystem::path>& pictures, int columns, int cellWidth, const std::filesystem::path& out,
                  std::string& error);

}  // namespace lumen::levelgen
