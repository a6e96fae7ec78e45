/*
 * Turns level lists, bands and plan files into the slots the search fills, and turns the ratings
 * of finished levels into a numbered chain. ReadRatings loads them, ChainOrder returns indices
 * into that list, Renumber rewrites the files to match, and Ship copies the result into the
 * repository. Renumber changes the files but not the list in memory, so the ratings must be read
 * again before they are used by number. It also deletes the old pictures, which Ship needs, so new
 * ones have to be taken in between.
 */
#include "plan.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <regex>

#include "platform/core/atomic_file.h"
#include "platform/save/json_read.h"

namespace lumen::levelgen {

namespace fs = std::filesystem;

namespace {

// Three needed inputs that no careless play finds score 20, four 23.2 (the checker's formula);
// a band reaches below for pin orders that also win. The chain's order (ChainOrder) keeps the
// difficulty from falling inside a band.
constexpr std::pair<double, double> kThreePins{18.0, 20.5}, kFourPins{21.0, 24.0};
// Level 50 is the last that DefaultPlan gives three pins; from 51 on the neck's pin is added. A
// plan file sets this for each slot itself.
constexpr int kLastThreePin = 50;
// The checker's curve rule (levelcheck_rules.json): a level may be easier than the one before by
// the larger of these.
constexpr double kCurveMargin = 1.0, kCurveShare = 0.1;

}  // namespace

// "1-3,7" gives 1, 2, 3, 7. Order and repeats are kept as written.
std::optional<std::vector<int>> ParseLevels(const std::string& text, std::string& error) {
  std::vector<int> out;
  const std::regex item(R"((\d+)(?:-(\d+))?)");
  size_t at = 0;
  // The bound includes the end of the text, so an empty text or a trailing comma yields one empty
  // part, which the pattern refuses, rather than being passed over.
  while (at <= text.size()) {
    const size_t comma = std::min(text.find(',', at), text.size());
    const std::string part = text.substr(at, comma - at);
    std::smatch m;
    if (!std::regex_match(part, m, item)) {
      error = "\"" + part + "\" is not a level or a range";
      return std::nullopt;
    }
    const int a = std::stoi(m[1]), b = m[2].matched ? std::stoi(m[2]) : a;
    // Level numbers start at 1, a range must not run backwards, and the last test keeps a mistyped
    // range from filling the list with a huge number of levels.
    if (a < 1 || b < a || b - a > 10000) {
      error = "\"" + part + "\" is not a range of levels";
      return std::nullopt;
    }
    for (int n = a; n <= b; ++n) out.push_back(n);
    at = comma + 1;
  }
  return out;
}

std::optional<std::pair<double, double>> ParseBand(const std::string& text, std::string& error) {
  const size_t colon = text.find(':');
  try {
    if (colon != std::string::npos) {
      size_t used = 0;
      const double lo = std::stod(text.substr(0, colon), &used);
      const double hi = std::stod(text.substr(colon + 1));
      // The number must reach right up to the colon, so "18x:20" is refused although stod would
      // read 18 from it. A text that is no number at all makes stod throw, and both cases end in
      // the message below.
      if (lo <= hi && used == colon) return std::pair{lo, hi};
    }
  } catch (const std::exception&) {
  }
  error = "\"" + text + "\" is not LOW:HIGH";
  return std::nullopt;
}

std::vector<Slot> DefaultPlan(const std::vector<int>& levels) {
  std::vector<Slot> out;
  for (int n : levels) {
    Slot s;
    s.level = n;
    s.guarded = n > kLastThreePin;
    // A cascade's three pins are found by random taps too often; with the neck's pin it holds.
    // The stone, once the neck's pin is across, waits on it and the pin is not needed after all.
    static constexpr Idea kThree[] = {Idea::LavaSump, Idea::TwinTanks, Idea::StoneComb};
    static constexpr Idea kFour[] = {Idea::LavaSump, Idea::TwinTanks, Idea::Cascade};
    // The remainder makes neighbours differ in idea: 48, 49 and 50 get LavaSump, TwinTanks and
    // StoneComb, while 51, 52 and 53 get LavaSump, TwinTanks and Cascade.
    s.idea = (s.guarded ? kFour : kThree)[static_cast<size_t>(n) % 3];
    std::tie(s.low, s.high) = s.guarded ? kFourPins : kThreePins;
    out.push_back(s);
  }
  return out;
}

// The first bad slot rejects the whole plan, so a caller never gets half of one.
std::optional<std::vector<Slot>> ReadPlan(const std::string& text, std::string& error) {
  const nlohmann::json j = ParseJson(text);
  if (!j.is_array()) {
    error = "a plan is a list of slots";
    return std::nullopt;
  }
  std::vector<Slot> out;
  for (const auto& e : j) {
    Slot s;
    if (!e.is_object() || !e.contains("level") || !e["level"].is_number_integer() || e["level"].get<int>() < 1) {
      error = "every slot names its level (a whole number from 1)";
      return std::nullopt;
    }
    s.level = e["level"].get<int>();
    const auto idea = IdeaFromName(e.value("idea", std::string()));
    if (!idea) {
      error = fmt::format("level {}: no idea called \"{}\"", s.level, e.value("idea", std::string()));
      return std::nullopt;
    }
    s.idea = *idea;
    s.guarded = e.value("guarded", false);
    // The number of pins picks the default band, and this has to come before the slot's own
    // "band", which replaces it.
    std::tie(s.low, s.high) = s.guarded ? kFourPins : kThreePins;
    if (e.contains("band")) {
      const auto& b = e["band"];
      if (!b.is_array() || b.size() != 2 || !b[0].is_number() || !b[1].is_number() || b[0].get<double>() > b[1].get<double>()) {
        error = fmt::format("level {}: a band is [LOW, HIGH]", s.level);
        return std::nullopt;
      }
      s.low = b[0].get<double>();
      s.high = b[1].get<double>();
    }
    out.push_back(s);
  }
  return out;
}

std::vector<nlohmann::json> ReadRatings(const fs::path& dir) {
  std::vector<nlohmann::json> out;
  std::error_code ec;
  // With the error code a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (e.path().extension() != ".json") continue;
    auto text = ReadFile(e.path());
    nlohmann::json j = text ? ParseJson(*text) : nlohmann::json();
    if (j.is_object() && j.contains("level")) out.push_back(j);
  }
  // A directory is listed in no particular order, so the sort is what makes the table and the ties
  // in ChainOrder come out the same each time.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.value("level", 0) < b.value("level", 0); });
  return out;
}

// Fields a rating lacks show as their defaults. Shares and win rates are stored from 0 to 1 and
// printed as percentages, so 0.08 appears as 8 %.
std::string RatingTable(const std::vector<nlohmann::json>& ratings) {
  std::string t =
      "| level | idea | band | difficulty | shortest | time (s) | solutions | dead ends | near misses | few-tap win | dense win | candidates |\n"
      "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (const auto& r : ratings) {
    const auto band = r.value("band", nlohmann::json::array({0, 0}));
    t += fmt::format("| {} | {}{} | {:.1f}–{:.1f} | {:.1f} | {} | {:.1f} | {} | {:.0f} % | {} | {:.0f} % | {:.0f} % | {} |\n", r.value("level", 0),
                     r.value("idea", "?"), r.value("genome", nlohmann::json::object()).value("guarded", false) ? " + neck pin" : "",
                     band[0].get<double>(), band[1].get<double>(), r.value("difficulty", -1.0), r.value("shortest", 0),
                     r.value("solutionTime", -1.0), r.value("solutions", 0), 100 * r.value("deadEnds", 0.0), r.value("nearMisses", 0),
                     100 * r.value("fewTaps", 0.0), 100 * r.value("dense", 0.0), r.value("candidates", 0));
  }
  return t;
}

// The result holds indices into `ratings`, not level numbers. Each index ends up either in the
// result or, when given, in leftOut.
std::vector<size_t> ChainOrder(const std::vector<nlohmann::json>& ratings, std::vector<size_t>* leftOut) {
  // The chain climbs in steps, one per band (three pins, then four): a level never comes before
  // one of an easier step. Inside a step the ideas take turns, and a level may be easier than the
  // one before it only by what the checker's curve rule allows.
  auto step = [&](size_t i) { return ratings[i].value("genome", nlohmann::json::object()).value("guarded", false) ? 1 : 0; };
  auto score = [&](size_t i) { return ratings[i].value("difficulty", 0.0); };
  auto idea = [&](size_t i) { return ratings[i].value("idea", std::string()); };
  std::vector<size_t> rest(ratings.size());
  for (size_t i = 0; i < rest.size(); ++i) rest[i] = i;
  // Sorting by step and then by score puts the easiest level of the current step at the front,
  // which the choices below rely on; equal scores keep the order of `ratings`.
  std::stable_sort(rest.begin(), rest.end(), [&](size_t a, size_t b) { return std::pair(step(a), score(a)) < std::pair(step(b), score(b)); });
  std::vector<size_t> order;
  while (!rest.empty()) {
    const int now = step(rest.front());
    const bool after = !order.empty() && step(order.back()) == now;
    // After a score of 20 the floor is 20 - max(1, 2) = 18; after 8 it is 8 - max(1, 0.8) = 7. The
    // first level of a step has no floor, but it still may not repeat the idea before it.
    const double floor = after ? score(order.back()) - std::max(kCurveMargin, kCurveShare * score(order.back())) : -1e9;
    // Of the levels that may come next, one of the idea the step has most of left (so no idea is
    // left over at the end to repeat), the easiest of those.
    std::map<std::string, int> left;
    for (size_t i : rest)
      if (step(i) == now) ++left[idea(i)];
    auto pick = rest.end();
    for (auto it = rest.begin(); it != rest.end(); ++it) {
      const size_t i = *it;
      if (step(i) != now || (!order.empty() && idea(i) == idea(order.back())) || score(i) < floor) continue;
      // The strict comparison keeps the first level found among ideas with equally many left, and
      // that is the easiest because `rest` is sorted.
      if (pick == rest.end() || left[idea(i)] > left[idea(*pick)]) pick = it;
    }
    if (pick == rest.end()) {
      // Only the idea just shown is left in this step: one of them goes.
      if (leftOut) leftOut->push_back(rest.front());
      // A level below the floor can end here too, not only a repeated idea. Each pass removes one
      // level from `rest`, so the loop ends even when nothing fits.
      rest.erase(rest.begin());
      continue;
    }
    order.push_back(*pick);
    rest.erase(pick);
  }
  return order;
}

bool Renumber(const fs::path& out, const std::vector<nlohmann::json>& ratings, const std::vector<size_t>& order, int first,
              std::string& error) {
  std::error_code ec;
  // The new files are first built in a folder of their own, because old and new numbers overlap:
  // if 31 becomes 32 and 32 becomes 31, writing in place would overwrite one before it was read.
  // Being inside `out` also lets the files be renamed into place at the end.
  const fs::path staging = out / "renumbering";
  fs::remove_all(staging, ec);
  for (const char* sub : {"levels/solutions", "ratings", "rejected/levels/solutions", "rejected/ratings"})
    fs::create_directories(staging / sub, ec);
  auto move = [&](int from, int to, const fs::path& into) {
    const std::string a = fmt::format("Level_{}", from), b = fmt::format("Level_{}", to);
    // Paths and names (Level_31) and the solution's comment (# Level 31: ...).
    const std::regex name("(Level[_ ])" + std::to_string(from) + "\\b");
    const std::pair<fs::path, fs::path> files[] = {{out / "levels" / (a + ".json"), into / "levels" / (b + ".json")},
                                                   {out / "levels" / "solutions" / (a + ".script"), into / "levels" / "solutions" / (b + ".script")},
                                                   {out / "ratings" / (a + ".json"), into / "ratings" / (b + ".json")}};
    for (const auto& [src, dst] : files) {
      auto text = ReadFile(src);
      if (!text) {
        error = src.string() + ": cannot be read";
        return false;
      }
      // The group is written with two digits because "$1" followed by 12 would be read as group 11
      // and a 2.
      std::string t = std::regex_replace(*text, name, "$01" + std::to_string(to));
      if (dst.parent_path().filename() == "ratings") {
        nlohmann::json j = ParseJson(t);
        // The level field is a bare number that the pattern above does not touch, so it is set by
        // itself.
        j["level"] = to;
        t = j.dump(1) + "\n";
      }
      if (!WriteFileAtomic(dst, t)) {
        error = "cannot write " + dst.string();
        return false;
      }
    }
    // The pictures are filed under the old number, which may soon belong to another level.
    for (const char* end : {"_start.png", "_win.png"}) fs::remove(out / "screenshots" / (a + end), ec);
    return true;
  };
  std::vector<bool> placed(ratings.size(), false);
  for (size_t k = 0; k < order.size(); ++k) {
    placed[order[k]] = true;
    // The position in the order decides the number: with first = 31, the order {2, 0} makes
    // ratings[2] level 31 and ratings[0] level 32.
    if (!move(ratings[order[k]].value("level", 0), first + static_cast<int>(k), staging)) return false;
  }
  // Levels missing from the order keep their number and go to the "rejected" folder.
  for (size_t i = 0; i < ratings.size(); ++i)
    if (!placed[i] && !move(ratings[i].value("level", 0), ratings[i].value("level", 0), staging / "rejected")) return false;
  // Nothing is deleted until every file has been written to staging, so a failure above leaves the
  // levels, solutions and ratings in place. From here on any file without an entry in `ratings` is
  // lost, so the list must cover the whole folder.
  for (const char* sub : {"levels", "ratings"}) {
    for (const auto& e : fs::recursive_directory_iterator(out / sub, ec))
      if (e.is_regular_file()) fs::remove(e.path(), ec);
  }
  for (const char* sub : {"levels/solutions", "ratings", "rejected/levels/solutions", "rejected/ratings"})
    for (const auto& e : fs::directory_iterator(staging / sub, ec)) {
      fs::create_directories(out / sub, ec);
      fs::rename(e.path(), out / sub / e.path().filename(), ec);
    }
  // The level files are moved apart from the loop above because their folder also holds
  // "solutions", which must not be moved as an entry. That loop has already made the target
  // folders.
  for (const auto& e : fs::directory_iterator(staging / "levels", ec))
    if (e.is_regular_file()) fs::rename(e.path(), out / "levels" / e.path().filename(), ec);
  for (const auto& e : fs::directory_iterator(staging / "rejected" / "levels", ec))
    if (e.is_regular_file()) fs::rename(e.path(), out / "rejected" / "levels" / e.path().filename(), ec);
  fs::remove_all(staging, ec);
  return true;
}

// Each level needs all four files. The first copy that fails stops the work, and files copied
// before it stay in the repository.
bool Ship(const fs::path& out, const fs::path& repo, const std::vector<nlohmann::json>& ratings, std::string& error) {
  std::error_code ec;
  for (const auto& r : ratings) {
    const std::string name = fmt::format("Level_{}", r.value("level", 0));
    const std::pair<fs::path, fs::path> copies[] = {
        {out / "levels" / (name + ".json"), repo / "content" / "levels" / (name + ".json")},
        {out / "levels" / "solutions" / (name + ".script"), repo / "content" / "levels" / "solutions" / (name + ".script")},
        {out / "screenshots" / (name + "_start.png"), repo / "docs" / "screenshots" / "levels" / (name + "_start.png")},
        {out / "screenshots" / (name + "_win.png"), repo / "docs" / "screenshots" / "levels" / (name + "_win.png")}};
    for (const auto& [from, to] : copies) {
      fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
      if (ec) {
        error = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
        return false;
      }
    }
  }
  // maxLevel: the last level with a file, counting up from 1 without a gap.
  int last = 0;
  while (fs::exists(repo / "content" / "levels" / fmt::format("Level_{}.json", last + 1))) ++last;
  const fs::path mainScene = repo / "content" / "scenes" / "Main.json";
  auto text = ReadFile(mainScene);
  if (!text) {
    error = mainScene.string() + ": cannot be read";
    return false;
  }
  // A text edit, so the rest of the file keeps its layout.
  const std::regex key(R"(("maxLevel"\s*:\s*)\d+)");
  if (!std::regex_search(*text, key)) {
    error = mainScene.string() + ": no maxLevel";
    return false;
  }
  // Only the first maxLevel in the file is changed, and the group keeps the key and its spacing as
  // they were.
  const std::string edited = std::regex_replace(*text, key, "$01" + std::to_string(last), std::regex_constants::format_first_only);
  if (!WriteFileAtomic(mainScene, edited)) {
    error = "cannot write " + mainScene.string();
    return false;
  }
  return true;
}

}  // namespace lumen::levelgen
