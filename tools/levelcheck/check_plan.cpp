/*
 * Turns solution scripts and probed levels into further scripts to play, then scores the tallies
 * of those runs and checks them against numbered rules. ReadSolution splits a script at its
 * inputs, and Without relies on InputFrames to drop one of them and keep the timing of the rest.
 * PinOrders and GreedyCuts write one script per attempt from a LevelProbe, both drawing their
 * permutations from Orders. The results come back as LevelReports, whose Difficulty score is
 * shared by Judge, CurveCorrelation, Table and the JSON output. No state is kept between calls;
 * flags such as ablated, probed and randomPlayed tell these functions which numbers exist.
 */
#include "check_plan.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <numeric>

namespace lumen::levelcheck {

namespace {

// A finger's touch-down starts an input; its moves and its touch-up belong to that input.
bool IsInput(const ScriptCommand& c) {
  const std::string& w = c.words[0];
  return w == "tap" || w == "tap-world" || w == "tap-screen" || w == "drag-world" || w == "key" || w == "touch-down";
}
bool IsFingerStep(const ScriptCommand& c) { return c.words[0] == "touch-move" || c.words[0] == "touch-up"; }

// Escapes quotes and backslashes so that a selector containing spaces or quotes can stand as one
// argument of a tap: a"b is written as "a\"b".
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The drag lasts one second, which InputFrames counts as 2 + 60 = 62 frames.
std::string Cut(Point a, Point b) {
  return "drag-world " + Coord(a.x) + " " + Coord(a.y) + " " + Coord(b.x) + " " + Coord(b.y) + " 1.0\n";
}

// Labels count from 1 while orders hold indices from 0, so {2, 0, 1} reads "3-1-2".
std::string OrderLabel(const std::vector<int>& order) {
  std::string s;
  for (int i : order) s += (s.empty() ? "" : "-") + std::to_string(i + 1);
  return s;
}

// The returned pointer refers to `buf`, so the buffer must outlive its use, and two results used
// in one expression need two buffers.
const char* Pct(const Tally& t, std::string& buf) {
  buf = t.runs ? fmt::format("{:.0f}", 100 * t.rate()) : "-";
  return buf.c_str();
}

std::string Fraction(const Tally& t) { return t.runs ? fmt::format("{}/{}", t.wins, t.runs) : "-"; }

}  // namespace

// Rounds up, so 0.21 s (12.6 frames) takes 13. The small subtraction keeps a product that floating
// point left a hair above a whole number from costing an extra frame; zero seconds give 0.
int FramesOf(double seconds) { return static_cast<int>(std::ceil(seconds * 60 - 1e-6)); }

std::string Coord(double v) { return fmt::format("{:.3f}", v); }

std::string SolutionScript::Prefix() const {
  std::string out;
  // A script without inputs is all prefix.
  const size_t end = inputs.empty() ? commands.size() : inputs.front();
  for (size_t i = 0; i < end; ++i) out += commands[i].text + "\n";
  return out;
}

std::string SolutionScript::Text() const {
  std::string out;
  for (const auto& c : commands) out += c.text + "\n";
  return out;
}

// Swaps the input's own commands for "frames N" lines of equal length and leaves everything else
// in place. Leaving out a hold written as touch-down, wait 1, touch-up gives frames 1, wait 1,
// frames 1. A `k` past the last input throws from at().
std::string SolutionScript::Without(size_t k) const {
  const size_t first = inputs.at(k);
  std::vector<bool> left(commands.size(), false);
  left[first] = true;
  // A script whose `holds` were not filled in is treated as having no finger steps.
  for (size_t i : holds.size() > k ? holds[k] : std::vector<size_t>{}) left[i] = true;
  std::string out;
  for (size_t i = 0; i < commands.size(); ++i)
    out += (left[i] ? "frames " + std::to_string(InputFrames(commands[i])) : commands[i].text) + "\n";
  return out;
}

// Walks the commands once, opening an entry in `inputs` and `holds` for each input and filing
// finger steps under the hold they belong to. A finger still down at the end is accepted.
std::optional<SolutionScript> ReadSolution(const std::string& text, std::string& error) {
  SolutionScript s;
  if (auto e = Script::Parse(text, s.commands)) {
    error = "line " + std::to_string(e->line) + ": " + e->reason;
    return std::nullopt;
  }
  std::map<std::string, size_t> down;  // finger -> its input
  for (size_t i = 0; i < s.commands.size(); ++i) {
    const ScriptCommand& c = s.commands[i];
    if (IsInput(c)) {
      // Must run before the push below: the current size is the index this input is about to get.
      if (c.words[0] == "touch-down") down[c.words[1]] = s.inputs.size();
      s.inputs.push_back(i);
      // Added for taps and keys too, so that holds[k] always belongs to inputs[k].
      s.holds.emplace_back();
    } else if (IsFingerStep(c)) {
      auto held = down.find(c.words[1]);
      if (held == down.end()) {
        error = "line " + std::to_string(c.line) + ": " + c.words[0] + ": finger " + c.words[1] + " is not down";
        return std::nullopt;
      }
      s.holds[held->second].push_back(i);
      // Forgetting the finger lets its next touch-down start a separate input, and makes a further
      // move without one an error.
      if (c.words[0] == "touch-up") down.erase(held);
    }
  }
  return s;
}

int InputFrames(const ScriptCommand& c) {
  const std::string& w = c.words[0];
  // One frame to press, one to release and at least one of movement, so a drag of zero seconds
  // still counts 3.
  if (w == "drag-world") return 2 + std::max(1, FramesOf(std::strtod(c.words[5].c_str(), nullptr)));
  // The duration is an optional fifth word; without it the move takes a single frame.
  if (w == "touch-move") return c.words.size() > 4 ? std::max(1, FramesOf(std::strtod(c.words[4].c_str(), nullptr))) : 1;
  if (w == "touch-down" || w == "touch-up") return 1;
  // Taps and keys take 2 frames. Commands that are neither inputs nor finger steps count as 0, so
  // this is not the running time of a wait.
  return IsInput(c) ? 2 : 0;
}

// Computes each order directly from its rank instead of stepping through all of them, so the cost
// follows the number returned. Zero or negative `n` gives an empty list.
std::vector<std::vector<int>> Orders(int n, size_t limit) {
  std::vector<std::vector<int>> out;
  if (n <= 0) return out;
  n = std::min(n, 20);  // 20! still fits in 64 bits
  uint64_t total = 1;
  for (int i = 2; i <= n; ++i) total *= static_cast<uint64_t>(i);
  // With no limit the list has n! entries, so callers with many items should pass one.
  const size_t count = limit == 0 || total <= limit ? static_cast<size_t>(total) : limit;
  // The k-th order in lexicographic order, read off k's factorial digits: picking evenly spaced
  // k never lists all n! orders.
  for (size_t i = 0; i < count; ++i) {
    // The product can exceed 64 bits before the division, hence the wider type. For n = 4 and a
    // limit of 5 the ranks are 0, 4, 9, 14 and 19 of 24; when every order is wanted, k equals i.
    uint64_t k = static_cast<uint64_t>(static_cast<unsigned __int128>(i) * total / count);
    std::vector<int> pool(static_cast<size_t>(n));
    std::iota(pool.begin(), pool.end(), 0);
    std::vector<int> order;
    uint64_t f = total;
    for (int left = n; left > 0; --left) {
      // `f` becomes the number of orders that share the next pick, so k / f says which remaining
      // item comes next. For n = 3 and k = 4: f = 2 picks item 2 and leaves k = 0, then items 0
      // and 1 follow, giving 2, 0, 1.
      f /= static_cast<uint64_t>(left);
      const auto at = pool.begin() + static_cast<long>(k / f);
      k %= f;
      order.push_back(*at);
      pool.erase(at);
    }
    out.push_back(std::move(order));
  }
  return out;
}

nlohmann::json ToJson(const LevelProbe& p) {
  nlohmann::json j;
  j["pins"] = p.pins;
  auto points = [](const std::vector<Point>& v) {
    // Starting from an explicit array makes an empty list come out as [] rather than null.
    nlohmann::json a = nlohmann::json::array();
    for (const Point& q : v) a.push_back({q.x, q.y});
    return a;
  };
  j["sources"] = points(p.sources);
  j["targets"] = points(p.targets);
  j["dig"] = p.dig;
  j["firstActive"] = p.firstActive;
  j["piecesLost"] = p.piecesLost;
  return j;
}

// Reads back what ToJson writes. Absent keys fall back to the defaults of a fresh LevelProbe,
// while a value of the wrong type throws.
LevelProbe ProbeFromJson(const nlohmann::json& j) {
  LevelProbe p;
  p.pins = j.value("pins", std::vector<std::string>{});
  auto points = [&](const char* key) {
    std::vector<Point> v;
    // The check is required: operator[] on a const JSON object must not be given a missing key.
    if (j.contains(key))
      for (const auto& q : j[key]) v.push_back({q[0].get<double>(), q[1].get<double>()});
    return v;
  };
  p.sources = points("sources");
  p.targets = points("targets");
  p.dig = j.value("dig", false);
  p.firstActive = j.value("firstActive", -1.0);
  p.piecesLost = j.value("piecesLost", std::vector<std::string>{});
  return p;
}

std::vector<std::string> ActivePieces(const nlohmann::json& levelFile) {
  std::vector<std::string> out;
  // A lambda cannot name itself, so it receives itself as `self` in order to recurse.
  auto walk = [&](auto&& self, const nlohmann::json& o, const std::string& parent) -> void {
    // Without a name no path can be formed, so the children of such an object are skipped as well.
    if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) return;
    // An inactive piece hides its whole subtree, so its children are not listed even if marked
    // active. A missing "active" counts as active.
    if (o.contains("active") && o["active"] == false) return;
    const std::string path = parent + "/" + o["name"].get<std::string>();
    out.push_back(path);
    if (o.contains("children") && o["children"].is_array())
      for (const auto& c : o["children"]) self(self, c, path);
  };
  if (levelFile.contains("objects") && levelFile["objects"].is_array())
    for (const auto& o : levelFile["objects"]) walk(walk, o, "");
  return out;
}

// The limit bounds the orders, not the attempts: two pins give 2 orders at 3 paces, so 6 scripts.
// Without pins there are none.
std::vector<Attempt> PinOrders(const LevelProbe& p, const std::string& prefix, size_t limit) {
  std::vector<Attempt> out;
  for (const auto& order : Orders(static_cast<int>(p.pins.size()), limit))
    for (double pace : kPaces) {
      std::string s = prefix;
      for (size_t i = 0; i < order.size(); ++i) {
        // The gap goes between taps only; the first tap follows the prefix directly.
        if (i) s += "wait " + fmt::format("{}", pace) + "\n";
        s += "tap " + Quoted(p.pins[static_cast<size_t>(order[i])]) + "\n";
      }
      out.push_back({fmt::format("order {} every {} s", OrderLabel(order), pace), s});
    }
  return out;
}

// The limit applies to the source orders alone, and every source and target pair is always tried.
// Two sources and three targets give 6 single cuts plus up to 2 ordered scripts.
std::vector<Attempt> GreedyCuts(const LevelProbe& p, const std::string& prefix, size_t limit) {
  std::vector<Attempt> out;
  if (!p.dig || p.targets.empty()) return out;
  for (size_t s = 0; s < p.sources.size(); ++s)
    for (size_t t = 0; t < p.targets.size(); ++t)
      out.push_back({fmt::format("cut source {} to target {}", s + 1, t + 1), prefix + Cut(p.sources[s], p.targets[t])});
  // With one source, the ordered script would just repeat one of the single cuts.
  if (p.sources.size() < 2) return out;
  // The strict comparison below keeps the earlier target on a tie, so the scripts come out the
  // same each time.
  auto nearest = [&](Point a) {
    Point best = p.targets.front();
    for (const Point& t : p.targets)
      if (std::hypot(t.x - a.x, t.y - a.y) < std::hypot(best.x - a.x, best.y - a.y)) best = t;
    return best;
  };
  for (const auto& order : Orders(static_cast<int>(p.sources.size()), limit)) {
    std::string s = prefix;
    for (size_t i = 0; i < order.size(); ++i) {
      if (i) s += "wait 1\n";
      const Point from = p.sources[static_cast<size_t>(order[i])];
      s += Cut(from, nearest(from));
    }
    out.push_back({"cuts in source order " + OrderLabel(order), s});
  }
  return out;
}

int LevelReport::needed() const {
  return static_cast<int>(std::count(inputNeeded.begin(), inputNeeded.end(), true));
}

// Pools the runs instead of averaging two rates: 1 of 6 orders and 1 of 2 cuts give 2/8 = 0.25.
double LevelReport::alternativesWon() const {
  const int runs = orders.runs + greedy.runs;
  return runs ? static_cast<double>(orders.wins + greedy.wins) / runs : 0;
}

// With 3 needed inputs, few at 10 %, dense at 20 % and half the alternatives winning: 20 · 0.9 ·
// 0.9 · 0.75 = 12.15. No needed inputs, or few-tap play that always wins, brings the score to 0.
std::optional<double> Difficulty(const LevelReport& r) {
  if (!r.ablated || !r.randomPlayed || !r.probed) return std::nullopt;
  return 10 * std::log2(1.0 + r.needed()) * (1 - r.few.rate()) * (1 - r.dense.rate() / 2) * (1 - r.alternativesWon() / 2);
}

std::optional<double> CurveCorrelation(const std::vector<LevelReport>& reports) {
  std::vector<std::pair<double, double>> points;
  for (const LevelReport& r : reports)
    if (auto d = Difficulty(r)) points.emplace_back(static_cast<double>(r.level), *d);
  if (points.size() < 3) return std::nullopt;
  double mx = 0, my = 0;
  for (auto [x, y] : points) mx += x, my += y;
  mx /= static_cast<double>(points.size());
  my /= static_cast<double>(points.size());
  double sxy = 0, sxx = 0, syy = 0;
  for (auto [x, y] : points) sxy += (x - mx) * (y - my), sxx += (x - mx) * (x - mx), syy += (y - my) * (y - my);
  // Either sum at zero would divide by zero below: all scores equal, or all points on one level
  // number.
  if (sxx <= 0 || syy <= 0) return std::nullopt;
  return sxy / std::sqrt(sxx * syy);
}

// Keys left out keep their defaults. Parsing is told not to throw, so malformed text yields a
// value that is no object and shares that error.
std::optional<RuleSettings> ReadRuleSettings(const std::string& text, std::string& error) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  RuleSettings s;
  try {
    if (j.contains("tutorials")) s.tutorials = j["tutorials"].get<std::set<int>>();
    if (j.contains("newMechanic")) {
      s.newMechanic.clear();
      // The keys are the level numbers and the values, notes on why, are ignored. A key that is
      // not a number makes stoi throw, which the handler below turns into `error`.
      for (const auto& [level, why] : j["newMechanic"].items()) s.newMechanic.insert(std::stoi(level));
    }
    s.curveMargin = j.value("curveMargin", s.curveMargin);
    s.curveShare = j.value("curveShare", s.curveShare);
    s.denseLimit = j.value("denseLimit", s.denseLimit);
    s.fewLimit = j.value("fewLimit", s.fewLimit);
    s.solutionSeeds = j.value("solutionSeeds", s.solutionSeeds);
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  return s;
}

// Each rule is skipped where its data was not gathered, so a partly run report is judged on what
// it has. Tutorial levels are held to rules 1 and 5 only.
std::vector<Breach> Judge(const std::vector<LevelReport>& reports, const RuleSettings& s, const std::set<int>& rules) {
  std::vector<Breach> out;
  const LevelReport* previous = nullptr;
  for (const LevelReport& r : reports) {
    const bool tutorial = s.tutorials.count(r.level) > 0;
    if (rules.count(1) && r.solution.wins < r.solution.runs)
      out.push_back({r.level, 1, fmt::format("the solution won {} of {} seeds", r.solution.wins, r.solution.runs)});
    // If the full solution never won, leaving inputs out could not show that any is spare.
    if (rules.count(2) && !tutorial && r.ablated && r.solution.wins > 0) {
      std::string spare;
      for (size_t i = 0; i < r.inputNeeded.size(); ++i)
        if (!r.inputNeeded[i]) spare += (spare.empty() ? "" : ", ") + std::to_string(i + 1);
      if (!spare.empty())
        out.push_back({r.level, 2, fmt::format("input(s) {} of {} can be left out and it still wins", spare, r.inputs)});
    }
    if (rules.count(3) && !tutorial && r.randomPlayed) {
      if (r.dense.rate() > s.denseLimit)
        out.push_back({r.level, 3, fmt::format("dense random play wins {:.0f} % (at most {:.0f} %)", 100 * r.dense.rate(), 100 * s.denseLimit)});
      if (r.few.rate() > s.fewLimit)
        out.push_back({r.level, 3, fmt::format("a few random taps win {:.0f} % (at most {:.0f} %)", 100 * r.few.rate(), 100 * s.fewLimit)});
    }
    // The check for more than zero matters: with no alternatives, 0 wins of 0 would count as all
    // winning.
    const int alternatives = r.orders.runs + r.greedy.runs;
    if (rules.count(4) && !tutorial && alternatives > 0 && r.orders.wins + r.greedy.wins == alternatives)
      out.push_back({r.level, 4, fmt::format("every pin order and greedy cut wins ({} of {})", alternatives, alternatives)});
    if (rules.count(5) && r.probed && !r.probe.piecesLost.empty()) {
      std::string lost;
      for (const auto& p : r.probe.piecesLost) lost += (lost.empty() ? "" : ", ") + p;
      out.push_back({r.level, 5, "gone or set off before the first input: " + lost});
    }
    // Compares direct neighbours only; after a gap in the level numbers the rule is skipped.
    if (rules.count(6) && previous && previous->level == r.level - 1 && !tutorial && !s.newMechanic.count(r.level)) {
      auto before = Difficulty(*previous), now = Difficulty(r);
      if (before && now) {
        // The larger allowance applies. With the defaults, a level after one scoring 20 may drop
        // by 2 to 18, and after one scoring 5 by 1 to 4.
        const double margin = std::max(s.curveMargin, s.curveShare * *before);
        if (*now < *before - margin)
          out.push_back({r.level, 6, fmt::format("difficulty {:.1f} falls from {:.1f} at level {} (margin {:.1f})", *now, *before,
                                                 previous->level, margin)});
      }
    }
    // Set for tutorials and unscored levels too, so the first level after the tutorials is
    // compared with the last tutorial.
    previous = &r;
  }
  return out;
}

std::optional<Expected> ReadExpected(const std::string& text, std::string& error) {
  auto j = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
  if (!j.is_object()) {
    error = "not a JSON object of level numbers and rule lists";
    return std::nullopt;
  }
  Expected e;
  for (const auto& [level, list] : j.items()) {
    if (level.starts_with("_")) continue;  // notes
    int n = 0;
    try {
      n = std::stoi(level);
    } catch (const std::exception&) {
      error = "\"" + level + "\" is not a level number";
      return std::nullopt;
    }
    if (!list.is_array()) {
      error = "level " + level + ": expected a list of rule numbers";
      return std::nullopt;
    }
    for (const auto& rule : list) {
      if (!rule.is_number_integer()) {
        error = "level " + level + ": rules are numbers 1 to 6";
        return std::nullopt;
      }
      // Repeated rules collapse in the set. A level with an empty list gets no entry, the same as
      // one not mentioned.
      e[n].insert(rule.get<int>());
    }
  }
  return e;
}

std::string Table(const std::vector<LevelReport>& reports, const std::vector<Breach>& breaches) {
  std::string out = fmt::format("{:>5} {:>5} {:>5} {:>7} {:>7} {:>5} {:>6} {:>6} {:>6}  {}\n", "level", "sol", "need", "orders",
                                "greedy", "few%", "dense%", "pieces", "diff", "broken rules");
  for (const LevelReport& r : reports) {
    // Two buffers, because both Pct results must stay valid until the row is formatted.
    std::string broken, a, b;
    // Shows a rule once even when it has several breaches, as rule 3 can. Looking for the number
    // as text works because rules are single digits.
    for (const Breach& x : breaches)
      if (x.level == r.level && broken.find(std::to_string(x.rule)) == std::string::npos)
        broken += (broken.empty() ? "" : ",") + std::to_string(x.rule);
    const auto d = Difficulty(r);
    out += fmt::format("{:>5} {:>5} {:>5} {:>7} {:>7} {:>5} {:>6} {:>6} {:>6}  {}\n", r.level, Fraction(r.solution),
                       r.ablated ? fmt::format("{}/{}", r.needed(), r.inputs) : "-", Fraction(r.orders), Fraction(r.greedy),
                       Pct(r.few, a), Pct(r.dense, b), r.probed ? (r.probe.piecesLost.empty() ? "ok" : "LOST") : "-",
                       d ? fmt::format("{:.1f}", *d) : "-", broken.empty() ? "-" : broken);
  }
  return out;
}

// "probe" and "difficulty" are left out when there is no value, so readers must allow for their
// absence.
nlohmann::json ToJson(const LevelReport& r, const std::vector<Breach>& breaches) {
  auto tally = [](const Tally& t) { return nlohmann::json{{"wins", t.wins}, {"runs", t.runs}}; };
  nlohmann::json j{{"level", r.level},
                   {"solution", tally(r.solution)},
                   {"solutionTime", r.solutionTime},
                   {"inputs", r.inputs},
                   {"inputNeeded", r.inputNeeded},
                   {"orders", tally(r.orders)},
                   {"greedy", tally(r.greedy)},
                   {"fewTaps", tally(r.few)},
                   {"dense", tally(r.dense)},
                   {"notes", r.notes},
                   {"winningRandomRuns", r.examples}};
  if (r.probed) j["probe"] = ToJson(r.probe);
  if (auto d = Difficulty(r)) j["difficulty"] = *d;
  nlohmann::json broken = nlohmann::json::array();
  for (const Breach& b : breaches)
    if (b.level == r.level) broken.push_back({{"rule", b.rule}, {"why", b.why}});
  j["broken"] = broken;
  return j;
}

}  // namespace lumen::levelcheck
