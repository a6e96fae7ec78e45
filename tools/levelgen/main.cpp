// lumenhaus-levelgen: lays levels out from the prefabs, solves and checks each candidate on the
// headless game, and keeps, for every slot of the chain, one that is solvable only by the
// intended play and as hard as the slot asks; writes each kept level with its solution, pictures
// and rating, and a contact sheet of all of them.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <chrono>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <memory>

#include "pipeline.h"
#include "platform/core/atomic_file.h"
#include "platform/save/json_read.h"
#include "plan.h"

namespace fs = std::filesystem;
using namespace lumen;
using namespace lumen::levelgen;

// Turns the command line into a list of slots and then does one of three jobs: draw previews and
// stop, search a level for each slot, or renumber the levels already kept. Except after a preview,
// it then rebuilds the rating table and contact sheet from the output folder and, if asked, ships
// the result. The jobs share the output folder, a scratch folder for the overlays, and one error
// string that the helpers fill. The exit code is 0 on success, 1 when a slot stayed empty and 2
// for bad options or a fatal failure.
int main(int argc, char** argv) {
  CLI::App app{"lumenhaus-levelgen — generates, solves, checks and rates levels"};
  std::string content = LUMEN_CONTENT_DIR, out = "levelgen-out", planFile, levelsText = "26-75", ideaText, bandText, ship;
  uint64_t seed = 1;
  Effort effort;
  int columns = 10;
  bool sheetOnly = false;
  // Zero switches either mode off. A preview above zero wins, because it returns before the others
  // are looked at.
  int preview = 0, arrange = 0;
  app.add_option("--content", content, "Content folder the candidates are played in (default: the build's)");
  app.add_option("--out", out, "Folder for the kept levels, their pictures and ratings");
  app.add_option("--levels", levelsText, "Slots to fill: N, N-M, or a list (26-30,40)");
  app.add_option("--plan", planFile, "Slots as JSON: [{\"level\": 26, \"idea\": \"cascade\", \"band\": [19, 20.5]}, ...]");
  app.add_option("--idea", ideaText, "Use this idea for every slot (lava-pit, twin-tanks, stone-comb, cascade)");
  app.add_option("--band", bandText, "Difficulty band for every slot, LOW:HIGH");
  app.add_option("--seed", seed, "Seed of the search (the same seed gives the same levels)");
  app.add_option("-j,--jobs", effort.jobs, "Worker processes at once")->check(CLI::Range(1, 256));
  app.add_option("--candidates", effort.candidates, "Candidates per slot before it is given up")->check(CLI::Range(1, 100000));
  app.add_option("--budget", effort.solverBudget, "Solver runs per candidate");
  app.add_option("--pauses", effort.pauses, "Pauses (s) the solver tries between two actions")->delimiter(',')->check(CLI::Range(0.0, 60.0));
  app.add_option("--check-seeds", effort.checkSeeds, "Random players' runs per kind while searching")->check(CLI::Range(1, 1000));
  app.add_option("--columns", columns, "Pictures per row of the contact sheet")->check(CLI::Range(1, 50));
  app.add_flag("--sheet-only", sheetOnly, "Only redraw the contact sheet and rating table from what --out holds");
  app.add_option("--preview", preview, "Only lay out this many candidates per slot and take their start pictures (preview/)");
  app.add_option("--arrange", arrange, "Renumber what --out holds from this level on: difficulty never falls, ideas alternate (pictures retaken)");
  app.add_option("--ship", ship, "Also copy the kept levels into this source tree (content/levels, docs/screenshots/levels)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help through the same exception, with exit code 0. Other parse errors become
    // 2, because 1 already means that a slot was missed.
    return app.exit(e) == 0 ? 0 : 2;
  }
  // Returns the exit code as well as printing, so a failing step can end main in one statement.
  auto usage = [](const std::string& why) {
    std::cerr << "lumenhaus-levelgen: " << why << "\n";
    return 2;
  };

  std::string error;
  std::vector<Slot> slots;
  // A plan file takes the place of --levels, which is then not even parsed.
  if (!planFile.empty()) {
    auto text = ReadFile(planFile);
    auto parsed = text ? ReadPlan(*text, error) : std::nullopt;
    // When the file could not be read, ReadPlan never ran and error is still empty, so that case
    // needs words of its own.
    if (!parsed) return usage(planFile + ": " + (text ? error : "cannot be read"));
    slots = *parsed;
  } else {
    auto levels = ParseLevels(levelsText, error);
    if (!levels) return usage("--levels: " + error);
    slots = DefaultPlan(*levels);
  }
  // Applied after the slots exist, so --idea and --band override a plan file as well as the
  // default plan.
  if (!ideaText.empty()) {
    auto idea = IdeaFromName(ideaText);
    if (!idea) return usage("--idea: no idea called \"" + ideaText + "\"");
    for (Slot& s : slots) s.idea = *idea;
  }
  if (!bandText.empty()) {
    auto band = ParseBand(bandText, error);
    if (!band) return usage("--band: " + error);
    for (Slot& s : slots) std::tie(s.low, s.high) = *band;
  }

  const fs::path outDir = out;
  const Tools tools{LUMEN_LEVELCHECK, LUMEN_GAME};
  std::error_code ec;
  fs::create_directories(outDir / "levels" / "solutions", ec);
  fs::create_directories(outDir / "screenshots", ec);
  fs::create_directories(outDir / "ratings", ec);
  // The process id lets several generators run side by side without sharing overlays.
  const fs::path scratch = fs::temp_directory_path() / fmt::format("lumen-levelgen-{}", ::getpid());
  fs::create_directories(scratch, ec);
  if (ec) return usage("cannot create " + scratch.string() + ": " + ec.message());
  // The scratch folder goes on every way out.
  const std::unique_ptr<const fs::path, void (*)(const fs::path*)> cleanup(&scratch, [](const fs::path* p) {
    // The error_code overload reports a failed removal here instead of throwing out of a
    // destructor.
    std::error_code e;
    fs::remove_all(*p, e);
  });

  if (preview > 0) {
    std::vector<fs::path> pictures;
    fs::create_directories(outDir / "preview", ec);
    for (const Slot& slot : slots) {
      // The same formula as in the search below: seed 1 and level 26 give 1000029, and seed 2
      // gives 2000032. A slot's previews therefore do not depend on which other slots are listed.
      std::mt19937_64 rng(seed * 1000003 + static_cast<uint64_t>(slot.level));
      for (int k = 0; k < preview; ++k) {
        Genome g = RandomGenome(slot.idea, slot.guarded, rng);
        // Draws again until the layout fits, at most 200 times. After that the last draw is used
        // even if it breaks a rule, and the line printed below then says which.
        for (int tries = 0; tries < 200 && !PlacementFault(Expand(g)).empty(); ++tries) g = RandomGenome(slot.idea, slot.guarded, rng);
        const Design d = Expand(g);
        const std::string name = fmt::format("Level_{}_{}", slot.level, k);
        // One overlay per candidate, removed at the end of the pass before the next is built for
        // the same level.
        Overlay overlay(content, scratch, slot.level);
        overlay.WriteLevel(LevelFile(d, slot.level), "");
        WriteFileAtomic(outDir / "preview" / (name + ".json"), LevelFile(d, slot.level).dump(1) + "\n");
        const fs::path start = fs::absolute(outDir / "preview" / (name + ".png"));
        // A preview has no solution to play, so this script only lets the level settle and then
        // waits briefly for the game-over view.
        const std::string look = fmt::format("wait-until scene Level_{} 10\nwait 1.5\nwait-until field /ViewGameOver.isVisible true 0.1\n", slot.level);
        // That wait may well fail the run, so a start picture that exists is enough for the sheet,
        // whatever Screenshots returned.
        if (Screenshots(tools, overlay.content(), slot.level, look, start, fs::absolute(outDir / "preview" / (name + "_end.png")), scratch, error) ||
            fs::exists(start))
          pictures.push_back(start);
        std::cout << name << ": " << IdeaName(g.idea) << " " << PlacementFault(d) << "\n";
      }
    }
    if (!pictures.empty() && !ContactSheet(pictures, columns, 144, outDir / "preview" / "sheet.png", error)) return usage(error);
    return 0;
  }

  int missed = 0;
  if (!sheetOnly && arrange == 0) {
    std::mt19937_64 rng(seed);
    // Opened for appending, so the candidates of earlier runs stay in the log.
    std::ofstream log(outDir / "candidates.jsonl", std::ios::app);
    for (const Slot& slot : slots) {
      const auto began = std::chrono::steady_clock::now();
      std::vector<Candidate> tried;
      // Each slot draws from its own stream, so one slot can be made again alone.
      std::mt19937_64 slotRng(seed * 1000003 + static_cast<uint64_t>(slot.level));
      auto kept = SearchSlot(slot, content, scratch, tools, effort, slotRng, &tried, [&](const Candidate& c) {
        // One JSON object per line, flushed at once, so a run that is stopped midway keeps what it
        // has tried.
        log << nlohmann::json{{"level", slot.level}, {"genome", ToJson(c.genome)}, {"rating", ToJson(c.rating)}}.dump() << "\n";
        log.flush();
      });
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      if (!kept) {
        // An empty slot does not stop the others; it only turns the final exit code into 1.
        ++missed;
        std::cout << fmt::format("Level_{} ({}, {:.1f}–{:.1f}): none kept of {} candidates in {:.0f} s; last: {}\n", slot.level,
                                 IdeaName(slot.idea), slot.low, slot.high, tried.size(), seconds,
                                 tried.empty() ? "-" : tried.back().rating.verdict);
        continue;
      }
      const std::string name = fmt::format("Level_{}", slot.level);
      if (!WriteFileAtomic(outDir / "levels" / (name + ".json"), kept->level.dump(1) + "\n") ||
          !WriteFileAtomic(outDir / "levels" / "solutions" / (name + ".script"), kept->rating.script))
        return usage("cannot write " + name + " into " + outDir.string());
      // The slot's data joins the solver's rating because the table, --arrange and --ship later
      // work from these files alone. ChainOrder, for example, needs the idea and the genome's
      // guarded flag.
      nlohmann::json rating = ToJson(kept->rating);
      rating["level"] = slot.level;
      rating["idea"] = IdeaName(slot.idea);
      rating["band"] = {slot.low, slot.high};
      rating["genome"] = ToJson(kept->genome);
      rating["candidates"] = tried.size();
      rating["seconds"] = seconds;
      WriteFileAtomic(outDir / "ratings" / (name + ".json"), rating.dump(1) + "\n");
      Overlay overlay(content, scratch, slot.level);
      overlay.WriteLevel(kept->level, kept->rating.script);
      // Failed pictures are reported but the level stays kept. Shipping it would fail until the
      // pictures exist.
      if (!Screenshots(tools, overlay.content(), slot.level, kept->rating.script, fs::absolute(outDir / "screenshots" / (name + "_start.png")),
                       fs::absolute(outDir / "screenshots" / (name + "_win.png")), scratch, error))
        std::cout << name << ": " << error << "\n";
      std::cout << fmt::format("{} ({}): kept after {} candidate(s) in {:.0f} s, difficulty {:.1f}\n", name, IdeaName(slot.idea),
                               tried.size(), seconds, kept->rating.difficulty);
    }
  }

  if (arrange > 0) {
    const auto all = ReadRatings(outDir / "ratings");
    std::vector<size_t> leftOut;
    // Both lists hold indexes into all, not level numbers.
    const auto order = ChainOrder(all, &leftOut);
    for (size_t i : leftOut)
      std::cout << fmt::format("Level_{} ({}, {:.1f}) left out: its step holds only the idea before it\n", all[i].value("level", 0),
                               all[i].value("idea", "?"), all[i].value("difficulty", 0.0));
    if (!Renumber(outDir, all, order, arrange, error)) return usage("--arrange: " + error);
    for (size_t k = 0; k < order.size(); ++k) {
      // Places in the new order become consecutive numbers: with --arrange 26 the fourth level, k
      // = 3, becomes 29.
      const int n = arrange + static_cast<int>(k);
      const std::string name = fmt::format("Level_{}", n);
      // Read after Renumber, so the names and paths inside already carry the new number that the
      // overlay is built for.
      auto level = ReadFile(outDir / "levels" / (name + ".json"));
      auto script = ReadFile(outDir / "levels" / "solutions" / (name + ".script"));
      if (!level || !script) return usage("--arrange: " + name + " went missing");
      Overlay overlay(content, scratch, n);
      overlay.WriteLevel(ParseJson(*level), *script);
      if (!Screenshots(tools, overlay.content(), n, *script, fs::absolute(outDir / "screenshots" / (name + "_start.png")),
                       fs::absolute(outDir / "screenshots" / (name + "_win.png")), scratch, error))
        std::cout << name << ": " << error << "\n";
    }
  }

  // The table and the sheet cover everything the folder holds.
  const auto ratings = ReadRatings(outDir / "ratings");
  std::vector<fs::path> pictures;
  for (const auto& r : ratings) {
    const fs::path p = outDir / "screenshots" / fmt::format("Level_{}_start.png", r.value("level", 0));
    // A level without a start picture keeps its row in the table and is only left off the sheet,
    // which would fail as a whole over a missing file.
    if (fs::exists(p)) pictures.push_back(p);
  }
  const std::string table = RatingTable(ratings);
  WriteFileAtomic(outDir / "ratings.md", table);
  std::cout << table;
  if (!pictures.empty()) {
    if (!ContactSheet(pictures, columns, 144, outDir / "contact_sheet.png", error)) return usage("contact sheet: " + error);
    std::cout << "contact sheet: " << (outDir / "contact_sheet.png").string() << "\n";
  }
  // Last, because it needs the final numbers and the pictures in place.
  if (!ship.empty() && !Ship(outDir, ship, ratings, error)) return usage("--ship: " + error);
  return missed ? 1 : 0;
}
