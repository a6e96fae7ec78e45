#pragma once
// Searches the player's choices on the real headless simulation: from the moment the level takes
// input, each branch is one more action (a pin tap, a dig stroke, a cannon aim, a wipe) after one
// of a few pauses. Every branch is played from a fresh start in a worker process; the moment the
// next choice is made is fingerprinted, and a branch that reaches a fingerprint seen before is not
// searched again.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumen::levelgen {

/// One thing the player can do, as a driver script line.
struct Action {
  std::string label;
  std::string line;
};

/// What the level offers: pins, sources and targets (for dig strokes), cannons, dirt.
struct Offer {
  std::vector<std::string> pins;
  struct Point {
    double x = 0, y = 0;
  };
  std::vector<Point> sources, targets, cannons, dirt;
  bool dig = false;
  std::string error;
};
nlohmann::json ToJson(const Offer& o);
Offer OfferFromJson(const nlohmann::json& j);

/// The actions worth trying: a tap per pin; straight and bent dig strokes from every source to every
/// target; for each cannon a few aims, each held long enough to pour; a wipe across each dirt patch.
std::vector<Action> ActionLibrary(const Offer& o);

struct SolverOptions {
  std::filesystem::path content;
  int level = 0;
  uint64_t seed = 1;
  std::string prefix;                    // the opening waits, before the first choice
  std::vector<double> gaps{0.6, 2.5, 5};  // pauses the player may take between actions
  size_t maxDepth = 4;                   // most actions in one branch
  size_t budget = 150;                   // most runs for one level
  int jobs = 2;
};

/// One branch: actions[i] follows a pause of gaps[i - 1] after the one before.
struct Branch {
  std::vector<int> actions;
  std::vector<double> gaps;
  bool won = false;
  bool failed = false;   // the fail screen opened: nothing after it can win
  double time = -1;      // game seconds from Play to the win
  double progress = 0;   // the fullest target's share when it ended
  bool dead = false;     // lost, and so is everything searched after it
  std::string note;
};

struct SolveResult {
  bool idleWins = false;          // the level wins with no input at all
  std::vector<Branch> branches;   // every branch played (not the idle run)
  std::optional<size_t> shortest;  // the fewest actions that win, the quickest among them
  int solutions = 0;              // distinct action sequences that win
  int deadEnds = 0;               // branches from which nothing searched wins
  int nearMisses = 0;             // lost branches that filled the target at least half
  size_t runs = 0;
  int merged = 0;                 // choices skipped for reaching a moment seen before
  bool exhausted = true;          // the search ended before its budget did
  std::string error;

  double DeadEndShare() const { return branches.empty() ? 0 : static_cast<double>(deadEnds) / branches.size(); }
};

/// Looks at the level at its first playable moment (in a worker process).
Offer ProbeOffer(const std::filesystem::path& content, int level, uint64_t seed, const std::string& prefix);

/// The solver's search, breadth first, to the depth of the first solution.
SolveResult Solve(const SolverOptions& o, const std::vector<Action>& actions);

/// A branch as a driver script that plays it from a fresh start and waits for the win.
std::string BranchScript(const SolverOptions& o, const std::vector<Action>& actions, const Branch& b);

}  // namespace lumen::levelgen
