/*
 * Turns what a level offers into a fixed list of scripted actions, then searches their orders and
 * timings by replaying the level in worker processes. The offer from ProbeOffer feeds
 * ActionLibrary, and Solve builds branches that hold indices into that list, so BranchScript must
 * be given the same list in the same order. Solve works depth by depth: each run returns its
 * outcome with fingerprints of the pauses after its last action, and new fingerprints become the
 * next depth's jobs. Once the search stops, a backward pass marks dead ends and a forward pass
 * picks the shortest win.
 */
#include "solver.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <set>

#include "check_plan.h"
#include "level_session.h"
#include "platform/core/game_object.h"
#include "puzzles/dirt_cleaning.h"
#include "puzzles/transform_to_mouse_direction.h"
#include "run_pool.h"
#include "screens/active_scene.h"

namespace lumen::levelgen {

namespace {

using levelcheck::Coord;

// A lost branch that filled its target this far came near.
constexpr double kNearMiss = 0.5;
// How long a cannon aim holds the barrel down, and how far from the cart it points.
constexpr double kAimSeconds = 2.5, kAimReach = 2.2;

// The active pieces of the level on screen.
template <class T>
std::vector<T*> Active() {
  std::vector<T*> out;
  for (T* c : FindAllInActiveScene<T>())
    if (c->gameObject()->activeInHierarchy()) out.push_back(c);
  return out;
}

nlohmann::json Points(const std::vector<Offer::Point>& ps) {
  nlohmann::json a = nlohmann::json::array();
  for (const auto& p : ps) a.push_back({p.x, p.y});
  return a;
}

std::vector<Offer::Point> PointsFrom(const nlohmann::json& a) {
  std::vector<Offer::Point> out;
  // Anything but an array gives an empty list, and entries that are not pairs are dropped, so a
  // missing key in a worker's answer reads as "none".
  if (a.is_array())
    for (const auto& p : a)
      if (p.is_array() && p.size() == 2) out.push_back({p[0].get<double>(), p[1].get<double>()});
  return out;
}

std::string Pace(double seconds) { return fmt::format("wait {}\n", seconds); }

}  // namespace

nlohmann::json ToJson(const Offer& o) {
  return {{"pins", o.pins},       {"sources", Points(o.sources)}, {"targets", Points(o.targets)}, {"cannons", Points(o.cannons)},
          {"dirt", Points(o.dirt)}, {"dig", o.dig},                {"error", o.error}};
}

Offer OfferFromJson(const nlohmann::json& j) {
  Offer o;
  if (j.contains("pins") && j["pins"].is_array())
    for (const auto& p : j["pins"]) o.pins.push_back(p.get<std::string>());
  o.sources = PointsFrom(j.value("sources", nlohmann::json()));
  o.targets = PointsFrom(j.value("targets", nlohmann::json()));
  o.cannons = PointsFrom(j.value("cannons", nlohmann::json()));
  o.dirt = PointsFrom(j.value("dirt", nlohmann::json()));
  o.dig = j.value("dig", false);
  o.error = j.value("error", "");
  return o;
}

std::vector<Action> ActionLibrary(const Offer& o) {
  std::vector<Action> out;
  for (const std::string& pin : o.pins) out.push_back({"tap " + pin, "tap \"" + pin + "\""});
  if (o.dig)
    for (size_t s = 0; s < o.sources.size(); ++s)
      for (size_t t = 0; t < o.targets.size(); ++t) {
        // The stroke starts 0.4 below the source and ends 0.6 above the target: source (0, 3) and
        // target (1, -3) give a drag from (0, 2.6) to (1, -2.4).
        const auto a = o.sources[s], b = o.targets[t];
        out.push_back({fmt::format("dig {}>{}", s, t),
                       fmt::format("drag-world {} {} {} {} 1.5", Coord(a.x), Coord(a.y - 0.4), Coord(b.x), Coord(b.y + 0.6))});
        // Bent: down first, then across, round what lies on the straight way.
        for (double side : {-1.0, 1.0}) {
          // The bend is the midpoint moved 0.9 sideways. For source (0, 3) and target (1, -3) that
          // is (-0.4, 0) on the left and (1.4, 0) on the right. The second drag starts where the
          // first ends, so the two make one channel.
          const double mx = (a.x + b.x) / 2 + side * 0.9, my = (a.y + b.y) / 2;
          out.push_back({fmt::format("dig {}>{} bent {}", s, t, side < 0 ? "left" : "right"),
                         fmt::format("drag-world {} {} {} {} 0.8\ndrag-world {} {} {} {} 0.8", Coord(a.x), Coord(a.y - 0.4), Coord(mx),
                                     Coord(my), Coord(mx), Coord(my), Coord(b.x), Coord(b.y + 0.6))});
        }
      }
  for (size_t c = 0; c < o.cannons.size(); ++c)
    for (int deg = -165; deg <= 165; deg += 30) {
      // Steps of 30 from -165 to 165 give twelve aims per cannon, none of them exactly level or
      // upright.
      const double a = deg * 3.14159265358979323846 / 180;
      // Clamping can turn the aim as well as shorten it: a cannon at (2, 0) aimed at 15° would
      // point to x = 4.13, is held at 2.9, and so really points about 32° up. The label keeps the
      // nominal angle.
      const double x = std::clamp(o.cannons[c].x + std::cos(a) * kAimReach, -2.9, 2.9);
      const double y = std::clamp(o.cannons[c].y + std::sin(a) * kAimReach, -5.1, 3.8);
      // Both ends of the drag are the same point, so the press stays still for the whole time.
      out.push_back({fmt::format("aim {} at {}°", c, deg), fmt::format("drag-world {} {} {} {} {}", Coord(x), Coord(y), Coord(x), Coord(y), kAimSeconds)});
    }
  for (size_t d = 0; d < o.dirt.size(); ++d) {
    const auto p = o.dirt[d];
    // Two passes 1.2 wide: left to right through the centre, then back on a slant that ends 0.2
    // higher.
    out.push_back({fmt::format("wipe {}", d), fmt::format("drag-world {} {} {} {} 0.4\ndrag-world {} {} {} {} 0.4", Coord(p.x - 0.6),
                                                          Coord(p.y), Coord(p.x + 0.6), Coord(p.y), Coord(p.x + 0.6), Coord(p.y + 0.2),
                                                          Coord(p.x - 0.6), Coord(p.y + 0.2))});
  }
  return out;
}

Offer ProbeOffer(const std::filesystem::path& content, int level, uint64_t seed, const std::string& prefix) {
  auto answers = levelcheck::RunInWorkers(1, 1, [&](size_t) -> nlohmann::json {
    levelcheck::LevelSession s(content, level, seed);
    Offer o;
    if (!s.Start(o.error)) return ToJson(o);
    // Pins, sources, targets and the dig flag are taken before the prefix is played; cannons and
    // dirt are read after it, where the prefix has left them.
    const levelcheck::LevelProbe p = s.Probe({});
    std::string note;
    if (p.firstActive < 0) o.error = "the level never became playable";
    else if (!s.Advance(prefix, note)) o.error = note;
    o.pins = p.pins;
    for (const auto& q : p.sources) o.sources.push_back({q.x, q.y});
    for (const auto& q : p.targets) o.targets.push_back({q.x, q.y});
    o.dig = p.dig;
    for (TransformToMouseDirection* c : Active<TransformToMouseDirection>()) {
      const Vector3 at = c->transform()->position();
      o.cannons.push_back({at.x, at.y});
    }
    for (DirtCleaning* d : Active<DirtCleaning>()) {
      const Vector3 at = d->transform()->position();
      o.dirt.push_back({at.x, at.y});
    }
    return ToJson(o);
  });
  return answers.empty() ? Offer{} : OfferFromJson(answers[0]);
}

std::string BranchScript(const SolverOptions& o, const std::vector<Action>& actions, const Branch& b) {
  std::string s = o.prefix;
  for (size_t i = 0; i < b.actions.size(); ++i) {
    if (i) s += Pace(b.gaps[i - 1]);
    s += actions[static_cast<size_t>(b.actions[i])].line + "\n";
  }
  return s + "wait-until field /ViewGameOver.isVisible true 40\n";
}

namespace {

// One run: a branch, then (`pauses`, rising) the moments at which the next choice could be made,
// each fingerprinted, then the wait for the level to decide.
struct Job {
  int parent = -1;  // index into branches; -1: the idle run
  Branch branch;
  std::vector<double> pauses;
};

// Only a session that cannot start answers with "error", which ends the whole search. A script
// that breaks off counts as neither won nor failed and has no hashes, so its branch is recorded
// but never extended.
nlohmann::json PlayJob(const SolverOptions& o, const std::vector<Action>& actions, const Job& job) {
  levelcheck::LevelSession s(o.content, o.level, o.seed);
  std::string error;
  if (!s.Start(error)) return {{"error", error}};
  std::string script = o.prefix;
  for (size_t i = 0; i < job.branch.actions.size(); ++i) {
    if (i) script += Pace(job.branch.gaps[i - 1]);
    script += actions[static_cast<size_t>(job.branch.actions[i])].line + "\n";
  }
  std::string note;
  if (!s.Advance(script, note)) return {{"won", false}, {"failed", false}, {"note", note}, {"hashes", nlohmann::json::array()}};
  // Waiting is what the player does anyway: one run fingerprints every pause after the branch.
  nlohmann::json hashes = nlohmann::json::array();
  double waited = 0;
  for (double p : job.pauses) {
    // Pauses count from the last action, so only the difference is waited: 0.6, 2.5 and 5 become
    // waits of 0.6, 1.9 and 2.5. Stopping early leaves fewer hashes, but hashes[h] still belongs
    // to pauses[h].
    if (!s.Advance(Pace(p - waited), note)) break;
    waited = p;
    hashes.push_back(std::to_string(s.StateHash()));
  }
  const levelcheck::RunResult r = s.Conclude();
  // A loss counts as failed only when it comes with a note; without one the branch stays open and
  // Solve may add actions to it.
  return {{"won", r.won}, {"time", r.time}, {"failed", !r.won && !r.note.empty()}, {"note", r.note}, {"progress", s.Progress()},
          {"hashes", hashes}};
}

}  // namespace

SolveResult Solve(const SolverOptions& o, const std::vector<Action>& actions) {
  SolveResult res;
  // A moment is the fingerprint and the actions used so far (a dug stroke leaves no trace in it).
  std::set<std::pair<uint64_t, std::vector<int>>> seen;
  // One empty job: the idle run, which plays the prefix and no action.
  std::vector<Job> frontier(1);
  std::vector<std::vector<int>> children;  // per branch, the branches searched after it
  auto runAll = [&](std::vector<Job>& jobs) {
    if (res.runs + jobs.size() > o.budget) {
      // With a budget of 150 and 140 runs spent, 30 waiting jobs are cut to the first 10. The
      // caller's own vector is trimmed, so answers[i] still matches frontier[i].
      jobs.resize(o.budget > res.runs ? o.budget - res.runs : 0);
      res.exhausted = false;
    }
    res.runs += jobs.size();
    return levelcheck::RunInWorkers(jobs.size(), o.jobs, [&](size_t i) { return PlayJob(o, actions, jobs[i]); });
  };
  std::vector<double> pauses = o.gaps;
  // PlayJob waits by differences, so the pauses must rise.
  std::sort(pauses.begin(), pauses.end());
  for (size_t depth = 0; depth <= o.maxDepth && !frontier.empty(); ++depth) {
    // The deepest branches only to see how they end; the opening waits are the designer's.
    for (Job& f : frontier) {
      // A last branch gets no pauses, hence no hashes and no followers. The idle run gets the
      // single pause 0, so first actions come right after the prefix.
      const bool last = depth == o.maxDepth || f.branch.actions.size() == actions.size();
      f.pauses = last ? std::vector<double>{} : depth == 0 ? std::vector<double>{0.0} : pauses;
    }
    auto answers = runAll(frontier);
    std::vector<Job> next;
    bool solved = false;
    for (size_t i = 0; i < answers.size(); ++i) {
      const nlohmann::json& a = answers[i];
      const Job& job = frontier[i];
      if (a.contains("error")) {
        res.error = a["error"].get<std::string>();
        return res;
      }
      const bool won = a.value("won", false), failed = a.value("failed", false);
      int index = -1;
      if (depth == 0) {
        res.idleWins = won;
      } else {
        Branch b = job.branch;
        b.won = won;
        b.failed = failed;
        b.time = a.value("time", -1.0);
        b.progress = a.value("progress", 0.0);
        b.note = a.value("note", "");
        res.branches.push_back(b);
        // Grows in step with res.branches, so one index serves both.
        children.emplace_back();
        index = static_cast<int>(res.branches.size()) - 1;
        if (job.parent >= 0) children[static_cast<size_t>(job.parent)].push_back(index);
        solved = solved || won;
      }
      if (won || failed) continue;
      const auto& hashes = a["hashes"];
      std::vector<int> used = job.branch.actions;
      // Sorted, so the same actions taken in another order merge when they reach the same
      // fingerprint.
      std::sort(used.begin(), used.end());
      for (size_t h = 0; h < hashes.size() && h < job.pauses.size(); ++h) {
        // The first arrival keeps the moment. If the state is the same after 0.6, 2.5 and 5, only
        // the 0.6 pause gets followers and merged rises by two.
        if (!seen.insert({std::stoull(hashes[h].get<std::string>()), used}).second) {
          ++res.merged;
          continue;
        }
        for (int act = 0; act < static_cast<int>(actions.size()); ++act) {
          // An action is used at most once in a branch.
          if (std::find(job.branch.actions.begin(), job.branch.actions.end(), act) != job.branch.actions.end()) continue;
          Job child;
          // Still -1 for one-action branches, because the idle run has no entry in res.branches.
          child.parent = index;
          child.branch.actions = job.branch.actions;
          child.branch.gaps = job.branch.gaps;
          // The first action has no gap before it, which keeps gaps one shorter than actions.
          if (!child.branch.actions.empty()) child.branch.gaps.push_back(job.pauses[h]);
          child.branch.actions.push_back(act);
          next.push_back(child);
        }
      }
    }
    if (solved) break;  // the shortest solutions are of this depth
    frontier = std::move(next);
  }
  // Dead ends, from the deepest branches up: a lost branch that ended on the fail screen, that
  // left the player nothing more to do, or whose every searched follower is dead.
  for (size_t i = res.branches.size(); i-- > 0;) {
    // Followers are stored after their parent, so walking backwards settles their dead flags
    // first.
    Branch& b = res.branches[i];
    if (b.won) continue;
    const auto& kids = children[i];
    const bool spent = b.actions.size() == actions.size();
    // A lost branch with no followers that neither failed nor used every action is not called
    // dead: depth, budget or merging may have stopped it, which proves nothing.
    b.dead = b.failed || spent ||
             (!kids.empty() && std::all_of(kids.begin(), kids.end(), [&](int k) { return res.branches[static_cast<size_t>(k)].dead; }));
    if (b.dead) ++res.deadEnds;
    if (b.progress >= kNearMiss) ++res.nearMisses;
  }
  std::set<std::vector<int>> distinct;
  for (size_t i = 0; i < res.branches.size(); ++i) {
    const Branch& b = res.branches[i];
    if (!b.won) continue;
    // Timing is ignored here: the same sequence won with different gaps counts once, while {0, 2}
    // and {2, 0} count as two.
    distinct.insert(b.actions);
    // The search stops at the first depth with a win, so winners are equally long and the time
    // decides; on a tie the earlier branch stays.
    if (!res.shortest || b.actions.size() < res.branches[*res.shortest].actions.size() ||
        (b.actions.size() == res.branches[*res.shortest].actions.size() && b.time < res.branches[*res.shortest].time))
      res.shortest = i;
  }
  res.solutions = static_cast<int>(distinct.size());
  return res;
}

}  // namespace lumen::levelgen
