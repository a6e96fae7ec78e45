// The generator's grammar and placement rules, its plan and output files, and its solver on two
// small levels played on the headless game.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <fmt/format.h>
#include <random>
#include <set>

#include "grammar.h"
#include "pipeline.h"
#include "plan.h"
#include "platform/core/atomic_file.h"
#include "platform/render/render_system.h"
#include "platform/save/json_read.h"
#include "solver.h"

namespace lumen::levelgen {
namespace {

namespace fs = std::filesystem;

// Follows a genome through the whole generator: the grammar lays it out, the placement rules judge
// it, the level file wires it, and the solver plays it headless. The plan, renumbering, overlay,
// contact sheet and shipping tests cover what happens to levels around that search. The fixture
// gives each file test a folder of its own, emptied before and removed after, and Make and Named
// build and look up pieces for the grammar and solver tests. Random tests use fixed seeds, so a
// failing run can be repeated.
class LevelgenFiles : public ::testing::Test {
 protected:
  // The process id keeps two test runs at the same time apart, and the test's name keeps the tests
  // of one run apart. The initializer runs when gtest constructs the fixture, at which point the
  // current test is already known.
  fs::path dir = fs::temp_directory_path() / fmt::format("lumen-levelgen-test-{}-{}", ::getpid(),
                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override {
    // A run that was killed never reaches TearDown, so a folder with the same name may still hold
    // its files.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
};

// Fields without a parameter keep Piece's defaults, so a bar made here is 0.22 thick, not locked
// and unlocks nothing. Group 0 is shared by every piece that names no other.
Piece Make(Kind kind, const std::string& name, double x, double y, double rotation = 0, double length = 1.22, int group = 0) {
  Piece p;
  p.kind = kind;
  p.name = name;
  p.x = x;
  p.y = y;
  p.rotation = rotation;
  p.length = length;
  p.group = group;
  return p;
}

// The pointer goes into d.pieces, so it holds only while the design lives and its list is
// unchanged. Of two pieces with one name only the first would be found, which is why the layout
// test also demands unique names.
const Piece* Named(const Design& d, const std::string& name) {
  for (const Piece& p : d.pieces)
    if (p.name == name) return &p;
  return nullptr;
}

// --- the grammar ---------------------------------------------------------------------------

TEST(LevelgenGrammar, EveryIdeaLaysOutPlaceableLevelsWhosePinsAndLocksAreWired) {
  for (Idea idea : kIdeas)
    for (bool guarded : {false, true}) {
      SCOPED_TRACE(fmt::format("{}{}", IdeaName(idea), guarded ? " with the neck's pin" : ""));
      std::mt19937_64 rng(5);
      int placed = 0;
      for (int k = 0; k < 40; ++k) {
        const Design d = Expand(RandomGenome(idea, guarded, rng));
        // A random genome may well break the placement rules, so such a layout is skipped here,
        // not failed. The count after the loop keeps this from hiding an idea that hardly ever
        // fits.
        if (!PlacementFault(d).empty()) continue;
        ++placed;
        // An ASSERT, because the last check of the loop dereferences the first of these pins.
        for (const std::string& pin : d.intended) ASSERT_NE(Named(d, pin), nullptr) << pin;
        EXPECT_EQ(Named(d, "NeckPin") != nullptr, guarded);
        std::set<std::string> names;
        for (const Piece& p : d.pieces) {
          EXPECT_TRUE(names.insert(p.name).second) << "two pieces called " << p.name;
          if (p.kind == Kind::Lock) {
            // The lookup comes first in the condition, so a lock that names a missing pin fails
            // the test instead of dereferencing null.
            EXPECT_TRUE(Named(d, p.lockOf) && Named(d, p.lockOf)->locked);
          }
          for (const std::string& other : p.unlocks) EXPECT_TRUE(Named(d, other) && Named(d, other)->locked) << other;
        }
        // The first pin meant to be pulled is never locked: the level could not be started.
        EXPECT_FALSE(Named(d, d.intended.front())->locked);
      }
      // At least 10 of the 40 genomes must pass. This also proves that the checks in the loop ran
      // at all.
      EXPECT_GE(placed, 10) << "the placement rules turn down nearly every layout of this idea";
    }
}

TEST(LevelgenGrammar, MirroringFlipsEveryPieceAcrossTheMiddle) {
  std::mt19937_64 rng(3);
  // The random genome may come out on either side, so both sides are set by hand: a is the plain
  // layout, b its mirror image, and the genes are the same in both.
  Genome g = RandomGenome(Idea::Cascade, false, rng);
  g.mirrored = false;
  Genome m = g;
  m.mirrored = true;
  const Design a = Expand(g), b = Expand(m);
  ASSERT_EQ(a.pieces.size(), b.pieces.size());
  // Pieces are paired by index, so Expand has to emit them in the same order for both sides.
  for (size_t i = 0; i < a.pieces.size(); ++i) {
    const Piece &p = a.pieces[i], &q = b.pieces[i];
    EXPECT_NEAR(p.x, -q.x, 1e-9) << p.name;
    EXPECT_NEAR(p.y, q.y, 1e-9) << p.name;
    if (p.kind == Kind::Pin) {
      // A pin's tip (knob + length along its heading) lands mirrored too.
      const double r1 = p.rotation * M_PI / 180, r2 = q.rotation * M_PI / 180;
      // Comparing tips instead of angles lets two rotations a full turn apart count as equal. A
      // pin at x = 1 with rotation 0 and length 2 ends at x = 3; its mirror image at x = -1 with
      // rotation 180 ends at -3.
      EXPECT_NEAR(p.x + std::cos(r1) * p.length, -(q.x + std::cos(r2) * q.length), 1e-9) << p.name;
      EXPECT_NEAR(p.y + std::sin(r1) * p.length, q.y + std::sin(r2) * q.length, 1e-9) << p.name;
    }
  }
}

TEST(LevelgenGrammar, PlacementRulesKeepPiecesInsideTheFrameAndApart) {
  // All bars are walls of the default thickness, so the cases differ only in place, angle, length
  // and group.
  auto bar = [](const std::string& name, double x, double y, double rot, double len, int group) {
    return Make(Kind::Wall, name, x, y, rot, len, group);
  };
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    std::string fault;  // what the rules say, empty when they keep it
  };
  // The "hair apart" bars have centres 1.1 apart and are 1 long, so 0.1 lies between them: not
  // overlapping is not enough, the rules want more room than that. The slanted bars lie 1 apart
  // sideways, which at 45 degrees is about 0.71 across them; less the thickness of 0.22 that
  // leaves about 0.49, though their upright outlines overlap. The crossing bars are accepted once
  // they share a group.
  const Case cases[] = {
      {"two bars well apart", {bar("A", -1, 0, 0, 1, 1), bar("B", 1, 0, 0, 1, 2)}, ""},
      {"two bars crossing", {bar("A", 0, 0, 0, 2, 1), bar("B", 0, 0, 90, 2, 2)}, "A is too close to B"},
      {"a hair apart", {bar("A", -0.55, 0, 0, 1, 1), bar("B", 0.55, 0, 0, 1, 2)}, "A is too close to B"},
      {"touching, built so", {bar("A", 0, 0, 0, 2, 1), bar("B", 0, 0, 90, 2, 1)}, ""},
      // Separating axes: the boxes' outlines overlap, the slanted bars do not.
      {"slanted bars side by side", {bar("A", -0.5, 0, 45, 2, 1), bar("B", 0.5, 0, 45, 2, 2)}, ""},
      {"tucked into the side", {bar("A", -3.1, 0, 0, 0.6, 1)}, ""},
      {"out through the side", {bar("A", -3.4, 0, 0, 1, 1)}, "A leaves the frame"},
      {"over the top", {bar("A", 0, 4.0, 90, 2, 1)}, "A leaves the frame"},
  };
  for (const Case& c : cases) {
    // Only the pieces are filled in; the genome stays at its defaults, so the verdict has to come
    // from the pieces.
    Design d;
    d.pieces = c.pieces;
    EXPECT_EQ(PlacementFault(d), c.fault) << c.what;
  }
  Design candy;
  candy.pieces = {Make(Kind::Candy, "CandyMachine", 0.5, -4.2)};
  // Only a refusal is asked for, not its wording.
  EXPECT_NE(PlacementFault(candy), "") << "the shell may not stand under the machine";
}

TEST(LevelgenGrammar, LevelFileWiresLocksTanksAndTargets) {
  std::mt19937_64 rng(11);
  Genome g = RandomGenome(Idea::LavaSump, false, rng);
  // The target is fixed because the test looks for a child called Tree, and a random genome might
  // aim at the candy machine.
  g.target = Target::Tree;
  const Design d = Expand(g);
  const nlohmann::json file = LevelFile(d, 31);
  const auto& root = file["objects"][0];
  EXPECT_EQ(root["name"], "Level_31");
  std::map<std::string, nlohmann::json> byName;
  for (const auto& c : root["children"]) byName[c["name"].get<std::string>()] = c;
  // Checked before the lookups below, because operator[] on the map would quietly add a null entry
  // for a missing name.
  ASSERT_TRUE(byName.count("Playfield") && byName.count("LavaPin") && byName.count("WaterPin") && byName.count("Tree"));
  // The lava's pin unlocks the slanted one, by its path in this level.
  std::set<std::string> unlocked;
  for (const auto& comp : byName["LavaPin"]["overrides"]["Key"]["components"])
    if (comp["type"] == "Key")
      for (const auto& e : comp["KeyRemoved"]) unlocked.insert(e["target"].get<std::string>());
  // Comparing whole sets also fails when the pin unlocks something it should not.
  EXPECT_EQ(unlocked, (std::set<std::string>{"/Level_31/Deflector/Key"}));
  // The sprite and the lock flag may sit in different components of the key, so each is collected
  // over all of them. value() gives the default for a component that lacks the field.
  bool greyed = false, isLocked = false;
  for (const auto& comp : byName["Deflector"]["overrides"]["Key"]["components"]) {
    greyed = greyed || comp.value("sprite", "") == "levels/pin_locked";
    isLocked = isLocked || comp.value("isLocked", false);
  }
  EXPECT_TRUE(greyed && isLocked);
  EXPECT_EQ(byName["DeflectorLock"]["components"][0]["key"], "/Level_31/Deflector/Key");
  for (const auto& comp : byName["WaterPin"]["overrides"]["Key"]["components"]) EXPECT_FALSE(comp.value("isLocked", false));
  // A tank pours what it holds, no more.
  const auto& tank = byName["Tap"]["components"];
  // The two fields are found by position: the first component carries the limit and the second the
  // amount, so their order in the level file matters here.
  EXPECT_EQ(tank[0]["particleLimit"], tank[1]["amount"]);
}

TEST(LevelgenGrammar, GenomesRoundTripAndBadOnesAreRefused) {
  std::mt19937_64 rng(2);
  const Genome g = RandomGenome(Idea::StoneComb, true, rng);
  // The JSON value is handed over directly, without passing through text, so the genes can be
  // compared exactly.
  auto back = GenomeFromJson(ToJson(g));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->idea, g.idea);
  EXPECT_EQ(back->guarded, g.guarded);
  EXPECT_EQ(back->mirrored, g.mirrored);
  EXPECT_EQ(back->genes, g.genes);
  // In turn: an idea that does not exist, two genes where kGenes asks for eight, a gene that is
  // text, and an array in place of an object.
  for (const char* bad : {R"({"idea": "seesaw", "genes": [0,0,0,0,0,0,0,0]})", R"({"idea": "cascade", "genes": [0, 1]})",
                          R"({"idea": "cascade", "genes": ["a",0,0,0,0,0,0,0]})", R"([1, 2])"})
    EXPECT_FALSE(GenomeFromJson(nlohmann::json::parse(bad))) << bad;
}

TEST(LevelgenGrammar, MutationStaysInRangeAndKeepsTheCandyMachineOnItsSide) {
  std::mt19937_64 rng(9);
  Genome g = RandomGenome(Idea::TwinTanks, false, rng);
  g.target = Target::Candy;
  g.mirrored = true;
  for (int k = 0; k < 200; ++k) {
    // Each step mutates the result of the one before, so small moves add up over 200 steps and a
    // gene drifting out of [0, 1] would show.
    g = Mutate(g, rng);
    ASSERT_EQ(g.genes.size(), kGenes);
    for (double v : g.genes) ASSERT_TRUE(v >= 0 && v <= 1);
    ASSERT_TRUE(g.mirrored);
  }
}

// --- the plan and the output -----------------------------------------------------------------

TEST(LevelgenPlan, LevelListsAndBands) {
  std::string error;
  EXPECT_EQ(ParseLevels("26-28,40", error), (std::vector<int>{26, 27, 28, 40}));
  EXPECT_EQ(ParseLevels("7", error), (std::vector<int>{7}));
  // Refused are an empty list, a word, a falling range, level 0, a range without an end, and a
  // range far too long to be meant.
  for (const char* bad : {"", "a", "30-26", "0", "26-", "1-20000"}) EXPECT_FALSE(ParseLevels(bad, error)) << bad;
  EXPECT_EQ(ParseBand("19:20.5", error), (std::pair<double, double>{19, 20.5}));
  // The last one, "1x:2", starts with a valid number, so the parser must use up the whole text on
  // each side of the colon and not just a leading part.
  for (const char* bad : {"19", "21:19", "x:1", "1x:2"}) EXPECT_FALSE(ParseBand(bad, error)) << bad;
}

TEST(LevelgenPlan, TheDefaultChainMixesIdeasAndNeverGetsEasier) {
  std::vector<int> levels;
  for (int n = 26; n <= 75; ++n) levels.push_back(n);
  const auto plan = DefaultPlan(levels);
  ASSERT_EQ(plan.size(), 50u);
  for (size_t i = 1; i < plan.size(); ++i) {
    // Neighbouring slots must differ in idea, while either end of the band may stay level but not
    // drop.
    EXPECT_NE(plan[i].idea, plan[i - 1].idea) << plan[i].level;
    EXPECT_GE(plan[i].low, plan[i - 1].low) << plan[i].level;
    EXPECT_GE(plan[i].high, plan[i - 1].high) << plan[i].level;
  }
}

TEST(LevelgenPlan, PlanFilesNameTheirIdeasAndBands) {
  std::string error;
  // The second slot gives no band and is still accepted, so the band is optional.
  auto plan = ReadPlan(R"([{"level": 30, "idea": "cascade", "band": [10, 12]}, {"level": 31, "idea": "lava-pit", "guarded": true}])", error);
  ASSERT_TRUE(plan) << error;
  EXPECT_EQ((*plan)[0].idea, Idea::Cascade);
  EXPECT_EQ((*plan)[0].low, 10);
  EXPECT_TRUE((*plan)[1].guarded);
  // An object where a list is expected, a slot without a level, an unknown idea, and a band whose
  // low end lies above its high end.
  for (const char* bad : {R"({"level": 1})", R"([{"idea": "cascade"}])", R"([{"level": 3, "idea": "seesaw"}])",
                          R"([{"level": 3, "idea": "cascade", "band": [5, 1]}])"})
    EXPECT_FALSE(ReadPlan(bad, error)) << bad;
}

TEST(LevelgenPlan, ChainOrderClimbsInStepsAndNeverRepeatsAnIdea) {
  struct Level {
    double difficulty;
    const char* idea;
    bool fourPins = false;
  };
  struct Case {
    const char* what;
    std::vector<Level> levels;  // level numbers 1, 2, ...
    std::vector<int> order;     // the levels in the order they ship
    std::vector<int> leftOut;
  };
  // Taking turns may cost a little: after 18.3 of idea a comes 19.4 of b, then 18.9 of a, a drop
  // of 0.5. With 15, 15 and 19 the second 15 would have to follow the 19, a drop of 4, so it is
  // left out. Between the three-pin and the four-pin step a larger drop is fine, as from 23 to 21.
  const Case cases[] = {
      {"easiest first", {{20, "b"}, {18.3, "b"}, {18.9, "a"}}, {2, 3, 1}, {}},
      {"a tie is split by idea", {{18.3, "a"}, {18.3, "a"}, {18.3, "b"}}, {1, 3, 2}, {}},
      {"a little easier, to let the ideas take turns", {{18.3, "a"}, {18.9, "a"}, {19.4, "b"}}, {1, 3, 2}, {}},
      {"never much easier", {{15, "a"}, {15, "a"}, {19, "b"}}, {1, 3}, {2}},
      {"four pins come after every three-pin level", {{22, "c", true}, {18.3, "b"}, {19, "a"}}, {2, 3, 1}, {}},
      {"a new step may start easier than the last one ended", {{21, "b", true}, {22, "a", true}, {23, "c"}}, {3, 1, 2}, {}},
      {"an idea that cannot take turns goes", {{18.3, "a"}, {18.9, "a"}}, {1}, {2}},
  };
  for (const Case& c : cases) {
    // ChainOrder reads the pin count from the genome's guarded flag, so fourPins is passed on as
    // that.
    std::vector<nlohmann::json> ratings;
    for (size_t i = 0; i < c.levels.size(); ++i)
      ratings.push_back({{"level", i + 1}, {"difficulty", c.levels[i].difficulty}, {"idea", c.levels[i].idea},
                         {"genome", {{"guarded", c.levels[i].fourPins}}}});
    std::vector<size_t> out;
    std::vector<int> order, left;
    // ChainOrder answers with indexes from 0, while the cases name levels from 1.
    for (size_t i : ChainOrder(ratings, &out)) order.push_back(static_cast<int>(i) + 1);
    for (size_t i : out) left.push_back(static_cast<int>(i) + 1);
    EXPECT_EQ(order, c.order) << c.what;
    EXPECT_EQ(left, c.leftOut) << c.what;
  }
}

TEST_F(LevelgenFiles, RenumberingRewritesPathsAndSetsRejectsAside) {
  for (const char* sub : {"levels/solutions", "ratings", "screenshots"}) fs::create_directories(dir / sub);
  std::vector<nlohmann::json> ratings;
  for (int n : {3, 31}) {  // Level_3 must not be mistaken for the start of Level_31
    const std::string name = fmt::format("Level_{}", n);
    // Doubled braces are literal ones to fmt, and {0} puts the name both in the name field and
    // inside a path.
    WriteFileAtomic(dir / "levels" / (name + ".json"), fmt::format(R"({{"name": "{0}", "key": "/{0}/Pin/Key"}})", name));
    // The number stands in three forms, as a bare number in the comment, as a scene name and at
    // the head of a path, and renumbering has to catch them all.
    WriteFileAtomic(dir / "levels" / "solutions" / (name + ".script"),
                    fmt::format("# Level {1}: pull it.\nwait-until scene {0} 10\ntap /{0}/Pin/Key\n", name, n));
    WriteFileAtomic(dir / "ratings" / (name + ".json"), nlohmann::json{{"level", n}}.dump());
    WriteFileAtomic(dir / "screenshots" / (name + "_start.png"), "png");
    ratings.push_back({{"level", n}});
  }
  std::string error;
  // The order holds indexes into ratings, not level numbers: 1 means the second entry. Index 0 is
  // not listed, which is what sets its level aside.
  ASSERT_TRUE(Renumber(dir, ratings, {1}, 40, error)) << error;  // Level_31 becomes Level_40; Level_3 is set aside
  EXPECT_EQ(*ReadFile(dir / "levels" / "Level_40.json"), R"({"name": "Level_40", "key": "/Level_40/Pin/Key"})");
  EXPECT_EQ(*ReadFile(dir / "levels" / "solutions" / "Level_40.script"),
            "# Level 40: pull it.\nwait-until scene Level_40 10\ntap /Level_40/Pin/Key\n");
  EXPECT_EQ(ParseJson(*ReadFile(dir / "ratings" / "Level_40.json"))["level"], 40);
  EXPECT_FALSE(fs::exists(dir / "levels" / "Level_31.json"));
  EXPECT_FALSE(fs::exists(dir / "screenshots" / "Level_31_start.png")) << "a picture shows the old number";
  EXPECT_TRUE(fs::exists(dir / "rejected" / "levels" / "Level_3.json"));
  EXPECT_FALSE(fs::exists(dir / "levels" / "Level_3.json"));
}

TEST_F(LevelgenFiles, OverlayRaisesTheLastLevelAndHoldsTheCandidateAlone) {
  const fs::path base(LUMEN_CONTENT_DIR);
  fs::path content;
  {
    Overlay o(base, dir, 90);
    ASSERT_TRUE(o.ok()) << o.error();
    // Copied out so that the folder can still be looked for after the overlay is gone.
    content = o.content();
    o.WriteLevel({{"format", 1}}, "wait 1\n");
    ASSERT_TRUE(o.ok()) << o.error();
    auto main = ParseJson(*ReadFile(content / "scenes" / "Main.json"));
    // dump() without an indent writes no spaces, so the text searched for has none either.
    EXPECT_NE(main.dump().find("\"maxLevel\":90"), std::string::npos);
    EXPECT_EQ(*ReadFile(content / "levels" / "solutions" / "Level_90.script"), "wait 1\n");
    EXPECT_TRUE(fs::exists(content / "levels" / "Level_1.json"));
    // Prefabs are linked, not copied, so anything written through this path would land in the base
    // content.
    EXPECT_TRUE(fs::is_symlink(content / "prefabs"));
  }
  EXPECT_FALSE(fs::exists(content)) << "the overlay is removed with its object";
  // Removing the overlay must delete its links and not what they point to.
  EXPECT_TRUE(fs::exists(base / "levels" / "Level_1.json"));
  EXPECT_FALSE(fs::exists(base / "levels" / "Level_90.json")) << "the base content is never written";
}

TEST_F(LevelgenFiles, ContactSheetLaysPicturesOutInRows) {
  std::vector<fs::path> shots;
  for (int k = 0; k < 5; ++k) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 90, 160, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, static_cast<Uint8>(40 * k), 200, 100, 255));
    shots.push_back(dir / fmt::format("{}.png", k));
    std::string error;
    ASSERT_TRUE(SavePng(s, shots.back(), &error)) << error;
    SDL_FreeSurface(s);
  }
  std::string error;
  // Five pictures at three to a row make rows of three and two. They are 90 wide and scaled to 45,
  // so their height of 160 becomes 80.
  ASSERT_TRUE(ContactSheet(shots, 3, 45, dir / "sheet.png", error)) << error;
  SDL_Surface* sheet = IMG_Load((dir / "sheet.png").c_str());
  ASSERT_NE(sheet, nullptr);
  // Each cell brings a gap of 6 and one more closes the row: 159 wide, and by the same sum 178
  // high.
  EXPECT_EQ(sheet->w, 3 * (45 + 6) + 6);  // three to a row, two rows, each cell scaled to 45×80
  EXPECT_EQ(sheet->h, 2 * (80 + 6) + 6);
  SDL_FreeSurface(sheet);
  // An unreadable picture fails the whole sheet, and no half-made file may be left behind.
  EXPECT_FALSE(ContactSheet({dir / "missing.png"}, 3, 45, dir / "none.png", error));
  EXPECT_FALSE(fs::exists(dir / "none.png"));
}

TEST_F(LevelgenFiles, ShippingCopiesTheLevelsAndRaisesMaxLevelToTheUnbrokenChain) {
  const fs::path out = dir / "out", repo = dir / "repo";
  for (const fs::path& p : {out / "levels" / "solutions", out / "screenshots", repo / "content" / "levels" / "solutions",
                            repo / "content" / "scenes", repo / "docs" / "screenshots" / "levels"})
    fs::create_directories(p);
  // The source tree already has level 1, so shipping level 2 extends the chain to 2.
  WriteFileAtomic(repo / "content" / "levels" / "Level_1.json", "{}");
  WriteFileAtomic(repo / "content" / "scenes" / "Main.json", "{\n \"maxLevel\": 1,\n \"other\": 3\n}\n");
  std::vector<nlohmann::json> ratings;
  for (int n : {2, 4}) {  // 3 is missing: the chain ends at 2
    const std::string name = fmt::format("Level_{}", n);
    WriteFileAtomic(out / "levels" / (name + ".json"), "{}");
    WriteFileAtomic(out / "levels" / "solutions" / (name + ".script"), "wait 1\n");
    WriteFileAtomic(out / "screenshots" / (name + "_start.png"), "png");
    WriteFileAtomic(out / "screenshots" / (name + "_win.png"), "png");
    ratings.push_back({{"level", n}});
  }
  std::string error;
  ASSERT_TRUE(Ship(out, repo, ratings, error)) << error;
  // Level 4 lies beyond the gap and is copied all the same; only maxLevel stops at 2.
  EXPECT_TRUE(fs::exists(repo / "content" / "levels" / "solutions" / "Level_4.script"));
  EXPECT_TRUE(fs::exists(repo / "docs" / "screenshots" / "levels" / "Level_2_win.png"));
  // Compared as text, so the layout of the file and its other values must survive the change.
  EXPECT_EQ(*ReadFile(repo / "content" / "scenes" / "Main.json"), "{\n \"maxLevel\": 2,\n \"other\": 3\n}\n");
  fs::remove(out / "screenshots" / "Level_4_win.png");
  EXPECT_FALSE(Ship(out, repo, ratings, error)) << "a missing picture is an error, not a level shipped without it";
}

// --- the solver ------------------------------------------------------------------------------

TEST(LevelgenSolver, ActionLibraryOffersTapsStrokesAimsAndWipes) {
  Offer o;
  o.pins = {"/Level_9/A/Key", "/Level_9/B/Key"};
  o.sources = {{0, 3}};
  o.targets = {{1, -4}, {-1, -4}};
  o.dig = true;
  o.cannons = {{-2, 2}};
  o.dirt = {{0, 0}};
  std::map<std::string, int> kinds;
  // The first word of a label tells the kind of action. A kind that was never offered counts as 0
  // below, because operator[] creates it so.
  for (const Action& a : ActionLibrary(o)) ++kinds[a.label.substr(0, a.label.find(' '))];
  EXPECT_EQ(kinds["tap"], 2);
  // One source and two targets give two pairs, with three strokes for each.
  EXPECT_EQ(kinds["dig"], 2 * 3);  // straight and bent either way, to each target
  EXPECT_EQ(kinds["aim"], 12);
  EXPECT_EQ(kinds["wipe"], 1);
  o.dig = false;  // sources without sand to dig give no strokes
  // rfind with position 0 looks only at the start of the label, so it gives 0 exactly when the
  // label begins with "dig".
  for (const Action& a : ActionLibrary(o)) EXPECT_NE(a.label.rfind("dig", 0), 0u) << a.label;
}

// A tank over a tree: held by a pin, or with nothing in the way.
nlohmann::json TankOverTree(int n, bool pinned) {
  Design d;
  Piece tank = Make(Kind::Tank, "Tap", 0, 3.2, 180);
  tank.width = 1.2;
  tank.amount = 80;
  // The glass walls at x = -1 and 1 form a chute below the tank, with the tree straight under it.
  // The tank's 80 drops are well over the 30 the tree needs.
  d.pieces = {tank, Make(Kind::Glass, "WallLeft", -1, 2.4, 90, 2.6), Make(Kind::Glass, "WallRight", 1, 2.4, 90, 2.6)};
  // The pin starts at x = 1.2 and points left for 2.5, so its tip reaches x = -1.3 and it spans
  // the chute from wall to wall.
  if (pinned) d.pieces.push_back(Make(Kind::Pin, "Pin", 1.2, 1.0, 180, 2.5));
  Piece tree = Make(Kind::Tree, "Tree", 0, -4.2);
  tree.amount = 30;
  d.pieces.push_back(tree);
  return LevelFile(d, n);
}

TEST_F(LevelgenFiles, SolverFindsTheOneTapAndKnowsALevelThatWinsAlone) {
  for (bool pinned : {true, false}) {
    SCOPED_TRACE(pinned ? "held by a pin" : "nothing in the way");
    Overlay o(LUMEN_CONTENT_DIR, dir, 80);
    o.WriteLevel(TankOverTree(80, pinned), "");
    ASSERT_TRUE(o.ok()) << o.error();
    SolverOptions so;
    so.content = o.content();
    so.level = 80;
    // Every run begins with this script, so the level is loaded and has had 1.5 s to settle before
    // the solver acts.
    so.prefix = "wait-until scene Level_80 10\nwait 1.5\n";
    // A single pause length keeps the number of runs small enough to be counted exactly below.
    so.gaps = {1};
    const Offer offer = ProbeOffer(so.content, so.level, so.seed, so.prefix);
    ASSERT_EQ(offer.error, "");
    EXPECT_EQ(offer.pins.size(), pinned ? 1u : 0u);
    const auto actions = ActionLibrary(offer);
    const SolveResult r = Solve(so, actions);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.idleWins, !pinned);
    // Without a pin there is nothing to tap, and winning by itself is all this variant has to
    // show.
    if (!pinned) continue;
    ASSERT_TRUE(r.shortest);
    // A branch lists indexes into actions; the only pin gives the only tap, at index 0.
    EXPECT_EQ(r.branches[*r.shortest].actions, std::vector<int>{0});
    EXPECT_EQ(r.solutions, 1);
    EXPECT_EQ(r.runs, 2u) << "the idle run and the tap, nothing more";
    EXPECT_NE(BranchScript(so, actions, r.branches[*r.shortest]).find("tap \"/Level_80/Pin/Key\""), std::string::npos);
  }
}

TEST_F(LevelgenFiles, SolverStopsAtItsBudget) {
  Overlay o(LUMEN_CONTENT_DIR, dir, 81);
  o.WriteLevel(TankOverTree(81, true), "");
  SolverOptions so;
  so.content = o.content();
  so.level = 81;
  so.prefix = "wait-until scene Level_81 10\nwait 1.5\n";
  // One run pays for the idle try only, so the tap that would win is never played.
  so.budget = 1;
  const auto actions = ActionLibrary(ProbeOffer(so.content, so.level, so.seed, so.prefix));
  const SolveResult r = Solve(so, actions);
  EXPECT_EQ(r.runs, 1u);
  // The search ended for lack of budget with actions left to try, so it may not claim to have
  // covered them all.
  EXPECT_FALSE(r.exhausted);
  EXPECT_FALSE(r.shortest);
}

TEST(LevelgenOutput, RatingTableHasARowPerLevel) {
  const std::string t = RatingTable({{{"level", 26}, {"idea", "cascade"}, {"band", {18, 20.5}}, {"difficulty", 18.33}, {"shortest", 3},
                                      {"solutionTime", 7.2}, {"solutions", 1}, {"deadEnds", 0.5}, {"fewTaps", 0.0}, {"dense", 0.0},
                                      {"candidates", 2}, {"genome", {{"guarded", true}}}}});
  // The row shows the rounding (18.33 becomes 18.3), the share of dead ends as a percentage (0.5
  // becomes 50 %) and the guarded flag as a suffix to the idea.
  EXPECT_NE(t.find("| 26 | cascade + neck pin | 18.0–20.5 | 18.3 | 3 | 7.2 | 1 | 50 % |"), std::string::npos) << t;
}

}  // namespace
}  // namespace lumen::levelgen
