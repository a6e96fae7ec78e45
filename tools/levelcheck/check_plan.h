#pragma once
// What the level checker plays and how it judges it, free of the engine: the inputs of a
// solution script and its ablations, the pin orders and greedy cuts it tries, the difficulty
// score and the rules a shipped level keeps.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/automation/script.h"

namespace lumen::levelcheck {

/// A solution script split at its inputs (taps, drags, keys, and each finger's hold from its
/// touch-down to its touch-up).
struct SolutionScript {
  std::vector<ScriptCommand> commands;
  std::vector<size_t> inputs;  // indices into commands: where each input starts
  std::vector<std::vector<size_t>> holds;  // per input, the later commands of its finger (moves, up)
  /// The commands before the first input: how the designer waits for the level to be ready.
  std::string Prefix() const;
  /// The script without input `k` (an index into `inputs`; a hold goes whole): the input's frames
  /// pass idle, so every later step keeps its time.
  std::string Without(size_t k) const;
  std::string Text() const;
};

/// Parses a solution; nothing, with `error`, when the script is malformed.
std::optional<SolutionScript> ReadSolution(const std::string& text, std::string& error);

/// Headless frames (1/60 s) that `seconds` of game time take, as the driver counts them.
int FramesOf(double seconds);
/// A world coordinate as the scripts write it.
std::string Coord(double v);

/// Frames an input command keeps the game busy (a tap presses and releases, a drag moves).
int InputFrames(const ScriptCommand& c);

/// Every order of `n` items (at most 20) in lexicographic order, or `limit` of them picked evenly
/// when there are more (0: no limit).
std::vector<std::vector<int>> Orders(int n, size_t limit);

/// Gaps in seconds between the taps of a pin order: quick, steady and slow players.
inline constexpr double kPaces[] = {0.2, 1.5, 5.0};

struct Point {
  double x = 0, y = 0;
};

/// What a first look at a running level finds: pins, sources, targets, and what was lost or set
/// off before the first input.
struct LevelProbe {
  std::vector<std::string> pins;  // selectors of the tappable pins, sorted
  std::vector<Point> sources, targets;
  bool dig = false;  // the player can cut the sand
  double firstActive = -1;
  std::vector<std::string> piecesLost;  // level-file pieces destroyed, hidden or set off before the first input
};
nlohmann::json ToJson(const LevelProbe& p);
LevelProbe ProbeFromJson(const nlohmann::json& j);

/// The level file's named pieces that start active, as selectors (/Level_N/Name/Child).
std::vector<std::string> ActivePieces(const nlohmann::json& levelFile);

/// Scripts for the pin orders: every order of the pins at each pace, after `prefix`.
struct Attempt {
  std::string label;
  std::string script;
};
std::vector<Attempt> PinOrders(const LevelProbe& p, const std::string& prefix, size_t limit);
/// Straight cuts from each source to each target, and with several sources each order of
/// "every source to its nearest target".
std::vector<Attempt> GreedyCuts(const LevelProbe& p, const std::string& prefix, size_t limit);

/// Tallies of one kind of run.
struct Tally {
  int wins = 0, runs = 0;
  double rate() const { return runs ? static_cast<double>(wins) / runs : 0; }
};

struct LevelReport {
  int level = 0;
  bool probed = false;
  LevelProbe probe;
  Tally solution;
  double solutionTime = -1;  // game seconds to the win on the first seed
  int inputs = 0;
  std::vector<bool> inputNeeded;  // per solution input: its removal loses
  bool ablated = false;
  Tally orders, greedy, few, dense;
  bool randomPlayed = false;
  std::vector<std::string> notes;  // why runs could not be made
  std::vector<std::string> examples;  // a winning transcript per random kind, to replay

  int needed() const;
  /// Share of the alternatives (pin orders, greedy cuts) that win; 0 when there are none.
  double alternativesWon() const;
};

/// Difficulty: 10·log2(1 + needed inputs)·(1 − few-tap win rate)·(1 − dense win rate / 2)·
/// (1 − share of winning alternatives / 2). Nothing when the parts it needs were not run.
std::optional<double> Difficulty(const LevelReport& r);

/// How closely difficulty follows the level number (Pearson's r over the levels that have a
/// score); nothing for fewer than three levels or a flat curve.
std::optional<double> CurveCorrelation(const std::vector<LevelReport>& reports);

/// Judging settings (levelcheck_rules.json next to the tool).
struct RuleSettings {
  std::set<int> tutorials{1, 2, 3, 4};
  std::set<int> newMechanic;  // levels that may be easier than the one before
  double curveMargin = 1.0, curveShare = 0.1;
  double denseLimit = 0.25, fewLimit = 0.10;
  int solutionSeeds = 5;
};
std::optional<RuleSettings> ReadRuleSettings(const std::string& text, std::string& error);

/// One broken rule of one level.
struct Breach {
  int level = 0, rule = 0;
  std::string why;
};
/// The rules in `rules` (1–6) that the reports break; `reports` sorted by level.
std::vector<Breach> Judge(const std::vector<LevelReport>& reports, const RuleSettings& s, const std::set<int>& rules);

/// Expected breaches: {"5": [2, 3, 4], ...}.
using Expected = std::map<int, std::set<int>>;
std::optional<Expected> ReadExpected(const std::string& text, std::string& error);

std::string Table(const std::vector<LevelReport>& reports, const std::vector<Breach>& breaches);
nlohmann::json ToJson(const LevelReport& r, const std::vector<Breach>& breaches);

}  // namespace lumen::levelcheck
