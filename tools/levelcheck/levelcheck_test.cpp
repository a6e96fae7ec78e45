// The level checker: what it derives from a solution and a level, how it judges, its worker
// processes, and the real tool on shipped levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "check_plan.h"
#include "level_session.h"
#include "run_pool.h"
#include "tools/tool_run.h"

namespace lumen::levelcheck {
namespace {

namespace fs = std::filesystem;

// Tests the checker from the inside out: scripts derived from a solution, alternative orders and
// cuts, difficulty and rules, the worker pool, live sessions, and at last the built tool. The
// planning and judging tests work on hand-made scripts, probes and reports and start no engine.
// Session tests build each `LevelSession` inside a `RunInWorkers` callback and carry the outcome
// back as JSON, since one process holds one session. Tool tests check exit codes, printed text and
// the JSON file. `Solution` turns a parse failure into a test failure and returns an empty script,
// so callers that index inputs check the count first.
SolutionScript Solution(const std::string& text) {
  std::string error;
  auto s = ReadSolution(text, error);
  EXPECT_TRUE(s) << error;
  return s ? *s : SolutionScript{};
}

// The tap and the drag are the two inputs. The two waits before the tap form the prefix, and the
// closing `wait-until` belongs to no input.
const char* kTwoPins =
    "wait-until scene Level_6 10\n"
    "wait 1.5\n"
    "tap /Level_6/WaterPin/Key\n"
    "wait 2\n"
    "drag-world -1 1 1 -1 0.5\n"
    "wait-until field /ViewGameOver.isVisible true 40\n";

// An omitted input is replaced by as many idle frames as it took. Later inputs then meet the level
// at the same simulated moment, so a different outcome comes from the missing input and not from
// shifted timing.
TEST(LevelcheckSolution, AblationKeepsEveryLaterStepOnItsFrame) {
  const SolutionScript s = Solution(kTwoPins);
  ASSERT_EQ(s.inputs.size(), 2u);
  EXPECT_EQ(s.Prefix(), "wait-until scene Level_6 10\nwait 1.5\n");
  // A tap takes two frames, hence `frames 2` in its place, and the `wait 2` after it stays a
  // separate command.
  EXPECT_EQ(s.Without(0),
            "wait-until scene Level_6 10\nwait 1.5\nframes 2\nwait 2\ndrag-world -1 1 1 -1 0.5\n"
            "wait-until field /ViewGameOver.isVisible true 40\n");
  // A half-second drag is a press, 30 frames of moving and a release.
  EXPECT_NE(s.Without(1).find("tap /Level_6/WaterPin/Key\nwait 2\nframes 32\n"), std::string::npos);
  // Reading and writing back gives the same text, down to the ending wait that follows the last
  // input.
  EXPECT_EQ(s.Text(), kTwoPins);
}

// A hold runs from a finger's `touch-down` to its `touch-up` and counts as one input, even when
// another finger's commands lie in between.
TEST(LevelcheckSolution, AFingersHoldIsOneInputLeftOutWhole) {
  const SolutionScript s = Solution(
      "wait 1\n"
      "touch-down 1 -2 -4\n"
      "touch-down 2 2 -4\n"
      "touch-move 1 -2 -3 0.5\n"
      "wait 2\n"
      "touch-up 2\n"
      "tap-world 0 0\n"
      "touch-up 1\n");
  // Inputs are indexes into the command list: the downs at 1 and 2 and the tap at 6. The slide at
  // 3 and the ups at 5 and 7 belong to holds already counted.
  EXPECT_EQ(s.inputs, (std::vector<size_t>{1, 2, 6}));
  EXPECT_EQ(s.Prefix(), "wait 1\n");
  // Finger 1's down, its half-second slide and its up pass idle; finger 2 and the tap stay.
  EXPECT_EQ(s.Without(0), "wait 1\nframes 1\ntouch-down 2 2 -4\nframes 30\nwait 2\ntouch-up 2\ntap-world 0 0\nframes 1\n");
  // Finger 2's down and up each become one idle frame, while finger 1's slide between them is
  // kept. Dropping just one end of a hold would leave a finger down or lift one that was never
  // pressed.
  EXPECT_EQ(s.Without(1), "wait 1\ntouch-down 1 -2 -4\nframes 1\ntouch-move 1 -2 -3 0.5\nwait 2\nframes 1\ntap-world 0 0\ntouch-up 1\n");
  // The same finger down again is a second hold.
  EXPECT_EQ(Solution("touch-down 1 0 0\ntouch-up 1\ntouch-down 1 0 0\n").inputs, (std::vector<size_t>{0, 2}));
}

// A refused script returns nothing and sets an error that starts with the line number, counted
// from 1. The second script is well formed line by line, but lifts a finger that was never put
// down.
TEST(LevelcheckSolution, MalformedScriptsAreRefused) {
  std::string error;
  EXPECT_FALSE(ReadSolution("tap\n", error));
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  EXPECT_FALSE(ReadSolution("touch-down 1 0 0\ntouch-up 2\n", error));
  EXPECT_EQ(error, "line 2: touch-up: finger 2 is not down");
}

// `Orders(n, limit)` gives permutations of 0 to n-1: all of them while they fit the limit,
// otherwise `limit` of them spread evenly over the sorted list. No items give no orders, not one
// empty order.
TEST(LevelcheckOrders, EveryOrderOrAnEvenPick) {
  EXPECT_TRUE(Orders(0, 24).empty());
  EXPECT_EQ(Orders(1, 24), (std::vector<std::vector<int>>{{0}}));
  EXPECT_EQ(Orders(3, 24).size(), 6u);
  const auto picked = Orders(5, 24);  // 120 orders, 24 kept
  ASSERT_EQ(picked.size(), 24u);
  // A set drops duplicates, so a size of 24 shows that no order was picked twice.
  EXPECT_EQ(std::set<std::vector<int>>(picked.begin(), picked.end()).size(), 24u);
  EXPECT_EQ(picked.front(), (std::vector<int>{0, 1, 2, 3, 4}));
  // 120 orders over 24 picks make a step of 5. In sorted order, number 5 is the last of the six
  // that start with 0, 1, so its tail is 4, 3, 2.
  EXPECT_EQ(picked[1], (std::vector<int>{0, 1, 4, 3, 2}));  // order number 5 of 120
  // Twelve pins have 479 001 600 orders; the pick does not list them.
  const auto many = Orders(12, 3);
  ASSERT_EQ(many.size(), 3u);
  // The step is 479 001 600 / 3 = 159 667 200, so pick 2 is order number 319 334 400. That is
  // exactly 8 × 11!, which puts 8 first and leaves the rest ascending.
  EXPECT_EQ(many[2], (std::vector<int>{8, 0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11}));
}

// Two pins have two orders, and three paces make six scripts. The first keeps the given order with
// 0.2 s between taps; the last reverses it with 5 s between them.
TEST(LevelcheckOrders, PinOrdersTapEveryPinAtEachPace) {
  LevelProbe p;
  p.pins = {"/L/A/Key", "/L/B/Key"};
  const auto tries = PinOrders(p, "wait 1\n", 24);
  ASSERT_EQ(tries.size(), 6u);
  EXPECT_EQ(tries[0].script, "wait 1\ntap \"/L/A/Key\"\nwait 0.2\ntap \"/L/B/Key\"\n");
  EXPECT_EQ(tries[5].script, "wait 1\ntap \"/L/B/Key\"\nwait 5\ntap \"/L/A/Key\"\n");
  // `Script::Parse` returns something true on an error, so false here means that the script, with
  // its quoted paths, can be read.
  for (const auto& t : tries) {
    std::vector<ScriptCommand> commands;
    EXPECT_FALSE(Script::Parse(t.script, commands)) << t.script;
  }
}

// Cuts are drags from a source to a target, so they are planned only when the probe says the
// player can dig. The same sources and targets without `dig` give nothing.
TEST(LevelcheckOrders, GreedyCutsOnlyWhereThePlayerDigs) {
  LevelProbe p;
  p.sources = {{-1, 2}, {1, 2}};
  p.targets = {{-1, -3}, {2, -3}};
  EXPECT_TRUE(GreedyCuts(p, "", 24).empty());
  p.dig = true;
  const auto cuts = GreedyCuts(p, "wait 1\n", 24);
  // Four single cuts, then both orders of "each source to its nearest target".
  ASSERT_EQ(cuts.size(), 6u);
  // The cut starts at the first source and ends at the first target, in world coordinates with
  // three decimals, and lasts one second.
  EXPECT_EQ(cuts[0].script, "wait 1\ndrag-world -1.000 2.000 -1.000 -3.000 1.0\n");
  // The source at (1, 2) is nearer to (2, -3), squared distance 26, than to (-1, -3), squared
  // distance 29. The other source takes the target straight below it, and this last script makes
  // the two cuts in reverse order.
  EXPECT_EQ(cuts[5].script, "wait 1\ndrag-world 1.000 2.000 2.000 -3.000 1.0\nwait 1\ndrag-world -1.000 2.000 -1.000 -3.000 1.0\n");
}

// An inactive object hides its whole subtree, so neither `Later` nor `Inside` is listed. The wall
// has no name to build a path from, and a prefab's `overrides` add no pieces of their own.
TEST(LevelcheckPieces, ActivePiecesSkipWhatStartsHidden) {
  const auto level = nlohmann::json::parse(R"({"objects": [{"name": "Level_9", "children": [
      {"name": "Tank", "children": [{"name": "Lid"}]},
      {"name": "Later", "active": false, "children": [{"name": "Inside"}]},
      {"prefab": "prefabs/pin", "name": "Pin", "overrides": {"Key": {}}},
      {"prefab": "prefabs/wall"}]}]})");
  EXPECT_EQ(ActivePieces(level),
            (std::vector<std::string>{"/Level_9", "/Level_9/Tank", "/Level_9/Tank/Lid", "/Level_9/Pin"}));
}

// Builds a report that counts as fully played, with a solution that wins 5 of 5 and every input
// needed. `few` and `dense` are shares of 20 runs, so 0.15 becomes 3 wins; the cast truncates, so
// use multiples of 0.05.
LevelReport Report(int level, int needed, double few, double dense, int altWins = 0, int altRuns = 0) {
  LevelReport r;
  r.level = level;
  r.probed = r.ablated = r.randomPlayed = true;
  r.inputs = needed;
  r.inputNeeded.assign(static_cast<size_t>(needed), true);
  r.solution = {5, 5};
  r.few = {static_cast<int>(few * 20), 20};
  r.dense = {static_cast<int>(dense * 20), 20};
  r.orders = {altWins, altRuns};
  return r;
}

TEST(LevelcheckDifficulty, FallsWithWhatCarelessPlayWins) {
  const struct {
    LevelReport report;
    double want;
  } cases[] = {
      {Report(5, 1, 0, 0), 10},         {Report(5, 3, 0, 0), 20},
      {Report(5, 1, 1, 0), 0},          {Report(5, 1, 0, 1), 5},
      {Report(5, 1, 0, 0, 3, 3), 5},    {Report(5, 0, 0, 0), 0},
      {Report(5, 3, 0.5, 0.5, 1, 2), 20 * 0.5 * 0.75 * 0.75},
  };
  for (const auto& c : cases) EXPECT_NEAR(*Difficulty(c.report), c.want, 1e-9) << c.report.level;
  // Without random play there is no score at all. Treating the missing runs as no wins would make
  // the level look harder than was measured.
  LevelReport unplayed = Report(5, 1, 0, 0);
  unplayed.randomPlayed = false;
  EXPECT_FALSE(Difficulty(unplayed));
}

// Keeps just the rule numbers for one level, so the tests do not depend on the order or wording of
// the breaches.
std::set<int> RulesBroken(const std::vector<Breach>& b, int level) {
  std::set<int> out;
  for (const auto& x : b)
    if (x.level == level) out.insert(x.rule);
  return out;
}

// Each failing report differs from a passing one in a single respect, so the rule that fires can
// be traced to that change.
TEST(LevelcheckRules, EachRuleOnItsOwnFixture) {
  const std::set<int> all{1, 2, 3, 4, 5, 6};
  LevelReport flaky = Report(7, 2, 0, 0);
  flaky.solution = {4, 5};
  LevelReport spare = Report(7, 2, 0, 0);
  spare.inputNeeded = {true, false};
  LevelReport lost = Report(7, 2, 0, 0);
  lost.probe.piecesLost = {"/Level_7/Bomb (destroyed)"};
  // The first row passes with 2 of 20 few-tap wins, 5 of 20 dense wins and 2 of 3 orders. At 3 and
  // 6 of 20 rule 3 fires, which brackets the default limits.
  const struct {
    const char* name;
    LevelReport report;
    std::set<int> broken;
  } cases[] = {
      {"keeps every rule", Report(7, 2, 0.10, 0.25, 2, 3), {}},
      {"solution fails a seed", flaky, {1}},
      {"an input is not needed", spare, {2}},
      {"dense play wins too often", Report(7, 2, 0, 0.30), {3}},
      {"a few taps win too often", Report(7, 2, 0.15, 0), {3}},
      {"every order wins", Report(7, 2, 0, 0, 6, 6), {4}},
      {"a piece is gone at the start", lost, {5}},
  };
  const RuleSettings settings;
  // Rule 6 is asked for too, but a single report has no earlier level to be compared with, so it
  // cannot fire here.
  for (const auto& c : cases) EXPECT_EQ(RulesBroken(Judge({c.report}, settings, all), 7), c.broken) << c.name;
  // Tutorials are spared rules 2 to 4 only.
  LevelReport tutorial = Report(2, 1, 1, 1, 3, 3);
  // This report would break rules 1 to 4 on an ordinary level. Just the solution's 4 of 5 wins
  // remain a breach, because a tutorial must still be solvable on every seed.
  tutorial.inputNeeded = {false};
  tutorial.solution = {4, 5};
  EXPECT_EQ(RulesBroken(Judge({tutorial}, settings, all), 2), (std::set<int>{1}));
  // Only the rules asked for are judged.
  EXPECT_TRUE(Judge({flaky}, settings, {2, 3}).empty());
}

// The allowed dip is the larger of the fixed margin and the share of the previous score. From 20
// that is max(1, 2) = 2, so a drop of 1.5 passes although it exceeds the margin.
TEST(LevelcheckRules, TheCurveMayDipOnlyByTheMarginOrAfterANewMechanic) {
  RuleSettings s;
  s.curveMargin = 1.0;
  s.curveShare = 0.1;
  const std::set<int> curve{6};
  // 20 → 18.5: within 10 % of 20; 20 → 15.8: too far; a gap in the numbers compares nothing.
  EXPECT_TRUE(Judge({Report(8, 3, 0, 0), Report(9, 3, 0, 0.15)}, s, curve).empty());
  // Two needed inputs score 10 × log2(3), about 15.8. The drop of 4.2 is more than the 2 allowed.
  EXPECT_EQ(Judge({Report(8, 3, 0, 0), Report(9, 2, 0, 0)}, s, curve).size(), 1u);
  EXPECT_TRUE(Judge({Report(8, 3, 0, 0), Report(10, 1, 0, 0)}, s, curve).empty());
  // Level 9 now counts as introducing a mechanic, so even the fall from 20 to 10 below is
  // accepted.
  s.newMechanic = {9};
  EXPECT_TRUE(Judge({Report(8, 3, 0, 0), Report(9, 1, 0, 0)}, s, curve).empty());
  // From the last tutorial into the first real level it counts.
  EXPECT_EQ(Judge({Report(4, 3, 0, 0), Report(5, 1, 1, 1)}, RuleSettings{}, curve).size(), 1u);
}

// The scores are 10, about 15.8 and 20. They lie almost on a line, so the correlation comes close
// to 1 or -1 without having to reach it.
TEST(LevelcheckRules, TheCurveCorrelationFollowsTheScores) {
  const std::vector<LevelReport> rising{Report(5, 1, 0, 0), Report(6, 2, 0, 0), Report(7, 3, 0, 0)};
  const std::vector<LevelReport> falling{Report(5, 3, 0, 0), Report(6, 2, 0, 0), Report(7, 1, 0, 0)};
  EXPECT_GT(*CurveCorrelation(rising), 0.99);
  EXPECT_LT(*CurveCorrelation(falling), -0.99);
  // Two points with different scores always correlate perfectly, which would say nothing, so two
  // levels give no value.
  EXPECT_FALSE(CurveCorrelation({rising[0], rising[1]}));
  // Equal scores have no spread, and a correlation would divide by zero; the answer is empty
  // instead.
  EXPECT_FALSE(CurveCorrelation({Report(5, 1, 0, 0), Report(6, 1, 0, 0), Report(7, 1, 0, 0)}));
}

// In `newMechanic` the keys are the level numbers and the text is just a note. The expected
// breaches accept `_about` as a remark, while any other key that is not a number is refused.
TEST(LevelcheckRules, SettingsAndExpectedBreachesAreRead) {
  std::string error;
  auto s = ReadRuleSettings(R"({"tutorials": [1], "newMechanic": {"13": "digging"}, "curveMargin": 2})", error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->tutorials, (std::set<int>{1}));
  EXPECT_EQ(s->newMechanic, (std::set<int>{13}));
  EXPECT_EQ(s->curveMargin, 2);
  EXPECT_FALSE(ReadRuleSettings(R"({"tutorials": "all"})", error));
  auto e = ReadExpected(R"({"_about": "notes", "5": [3, 4]})", error);
  ASSERT_TRUE(e) << error;
  EXPECT_EQ(*e, (Expected{{5, {3, 4}}}));
  // In turn: not an object, a key that is no number, a rule outside a list, and a rule given as
  // text.
  const char* bad[] = {"[]", R"({"five": [1]})", R"({"5": 3})", R"({"5": ["3"]})"};
  for (const char* text : bad) EXPECT_FALSE(ReadExpected(text, error)) << text;
}

// Job 4 kills its process and job 5 throws. Each answer must still sit at its job's index, and the
// remaining jobs must be answered as if nothing had happened.
TEST(LevelcheckWorkers, AnswersComeBackInOrderAndDeathsAreReported) {
  const auto answers = RunInWorkers(7, 3, [](size_t i) -> nlohmann::json {
    if (i == 4) std::abort();
    if (i == 5) throw std::runtime_error("no level");
    return {{"i", i}};
  });
  ASSERT_EQ(answers.size(), 7u);
  // The default of -1 matches no index, so a missing answer fails the comparison instead of
  // passing for job 0.
  for (size_t i : {0u, 1u, 2u, 3u, 6u}) EXPECT_EQ(answers[i].value("i", -1), static_cast<int>(i));
  EXPECT_NE(answers[4].value("error", "").find("signal"), std::string::npos) << answers[4];
  EXPECT_EQ(answers[5].value("error", ""), "no level");
}

// Sessions run in workers: the engine's state is process-wide, one session to a process.
nlohmann::json InWorker(const std::function<nlohmann::json()>& f) {
  // If `f` throws or its process dies, the answer is an object with `error`; nothing fails here,
  // so callers have to look for it.
  return RunInWorkers(1, 1, [&](size_t) { return f(); }).front();
}

TEST(LevelcheckSession, TheProbeFindsPinsAndMissingPieces) {
  const auto j = InWorker([] {
    LevelSession s(LUMEN_CONTENT_DIR, 1, 1);
    std::string error;
    if (!s.Start(error)) return nlohmann::json{{"error", error}};
    return ToJson(s.Probe({"/Level_1", "/Level_1/Pin", "/Level_1/NoSuchPiece"}));
  });
  // Stops before the probe is read, since an error object holds no probe fields.
  ASSERT_FALSE(j.contains("error")) << j;
  const LevelProbe p = ProbeFromJson(j);
  // A pin is reported by the path of the part to tap, its `Key`, while the piece list names the
  // pin itself.
  EXPECT_EQ(p.pins, (std::vector<std::string>{"/Level_1/Pin/Key"}));
  EXPECT_EQ(p.piecesLost, (std::vector<std::string>{"/Level_1/NoSuchPiece (destroyed)"}));
  EXPECT_GT(p.firstActive, 0);
  EXPECT_FALSE(p.dig);
}

TEST(LevelcheckSession, ARandomRunIsReproducedByItsTranscript) {
  // Level 1 is one pin over the tree: dense random play finds it in most runs. One session per
  // worker, as the tool runs them.
  const std::string prefix = "wait-until scene Level_1 10\nwait 2.5\n";
  // The seed goes to both the session and the player, so one number fixes the whole run. A failed
  // start leaves just a note, which reads as not won.
  auto random = [&](uint64_t seed) {
    LevelSession s(LUMEN_CONTENT_DIR, 1, seed);
    std::string error;
    return s.Start(error) ? ToJson(s.PlayRandom(true, prefix, seed)) : nlohmann::json{{"note", error}};
  };
  const auto tries = RunInWorkers(6, 3, [&](size_t i) { return random(i + 1); });
  const auto won = std::find_if(tries.begin(), tries.end(), [](const nlohmann::json& j) { return j.value("won", false); });
  ASSERT_NE(won, tries.end()) << "no dense run of the first six seeds won level 1: " << tries.front();
  // Job i played seed i + 1, so a winner at index 2 means seed 3.
  const uint64_t seed = static_cast<uint64_t>(won - tries.begin()) + 1;
  const RunResult a = RunFromJson(*won);
  // Worker 0 repeats the random run from its seed; worker 1 replays the recorded inputs with
  // `Play`. Both start from a fresh session.
  const auto again = RunInWorkers(2, 2, [&](size_t i) {
    if (i == 0) return random(seed);
    LevelSession replay(LUMEN_CONTENT_DIR, 1, seed);
    std::string error;
    return replay.Start(error) ? ToJson(replay.Play(a.transcript)) : nlohmann::json{{"note", error}};
  });
  const RunResult b = RunFromJson(again[0]), replayed = RunFromJson(again[1]);
  EXPECT_EQ(a.transcript, b.transcript);
  // Exact equality is meant: time advances in fixed simulated frames, so a repeated run ends on
  // the same frame.
  EXPECT_EQ(a.time, b.time);
  EXPECT_TRUE(replayed.won) << replayed.note;
  EXPECT_EQ(replayed.time, a.time);
  // Makes sure the transcript holds a tap or drag in world coordinates, so the win was not reached
  // with an empty recording.
  EXPECT_NE(a.transcript.find("-world"), std::string::npos) << a.transcript;
}

TEST(LevelcheckSession, LevelTwentyTakesTwoFingersAtOnce) {
  // The flap is open only while its button is held and the gun wastes what it fires at the
  // closed flap: one finger after the other loses however quick the change of hands.
  const std::string ready = "wait-until scene Level_20 10\nwait 8\n";
  const std::string flap = "-2.05 -3.75", fire = "2.05 -4.5";
  // In the winning row neither finger is lifted, so both are still held while `Play` waits for the
  // ending. A `drag-world` with equal ends is a hold that does not move: 2 s on the flap, then 6 s
  // on the gun.
  const struct {
    const char* name;
    std::string inputs;
    bool wins;
  } cases[] = {
      {"both held together", "touch-down 1 " + flap + "\nwait 0.3\ntouch-down 2 " + fire + "\nwait 5\n", true},
      {"flap, then fire", "touch-down 1 " + flap + "\nwait 2\ntouch-up 1\ntouch-down 2 " + fire + "\nwait 6\ntouch-up 2\n", false},
      {"fire, then flap", "touch-down 2 " + fire + "\nwait 6\ntouch-up 2\ntouch-down 1 " + flap + "\nwait 3\ntouch-up 1\n", false},
      {"a quick change of hands", "drag-world " + flap + " " + flap + " 2\ndrag-world " + fire + " " + fire + " 6\n", false},
  };
  const auto runs = RunInWorkers(std::size(cases), 3, [&](size_t i) {
    LevelSession s(LUMEN_CONTENT_DIR, 20, 1);
    std::string error;
    return s.Start(error) ? ToJson(s.Play(ready + cases[i].inputs)) : nlohmann::json{{"note", error}};
  });
  for (size_t i = 0; i < std::size(cases); ++i) {
    const RunResult r = RunFromJson(runs[i]);
    EXPECT_EQ(r.won, cases[i].wins) << cases[i].name << ": " << r.note;
  }
}

TEST(LevelcheckSession, TheDensePlayerUsesTwoFingersOnlyWhereTheLevelIsMadeForThem) {
  auto dense = [](int level) {
    return InWorker([level] {
      LevelSession s(LUMEN_CONTENT_DIR, level, 3);
      std::string error;
      return s.Start(error) ? ToJson(s.PlayRandom(true, "wait-until scene Level_" + std::to_string(level) + " 10\nwait 2\n", 3))
                            : nlohmann::json{{"note", error}};
    });
  };
  // Seed and kind of play are the same for both levels, so the second finger must come from the
  // level's own setting.
  const RunResult twoFingers = RunFromJson(dense(20)), oneFinger = RunFromJson(dense(1));
  EXPECT_NE(twoFingers.transcript.find("touch-down 2 "), std::string::npos) << twoFingers.transcript;
  EXPECT_EQ(oneFinger.transcript.find("touch-"), std::string::npos) << oneFinger.transcript;
}

// The tool itself on the shipped levels.
int RunTool(const std::string& args, std::string& output) {
  // The quotes keep a path with spaces together as one argument.
  return testing::RunTool(std::string("'") + LUMEN_LEVELCHECK + "' " + args, output);
}

TEST(LevelcheckTool, PlaysALevelAndWritesItsFindings) {
  // The process id in the name keeps test processes that run at the same time from sharing a file.
  const fs::path json = fs::temp_directory_path() / ("levelcheck-" + std::to_string(::getpid()) + ".json");
  std::string out;
  ASSERT_EQ(RunTool("--level 1 --seeds 1 -j 2 --json '" + json.string() + "'", out), 0) << out;
  EXPECT_NE(out.find("level   sol"), std::string::npos) << out;
  std::ifstream in(json);
  // With exceptions off, unreadable JSON gives a discarded value, which the `is_object` check
  // turns into a failure that shows the tool's output.
  const auto j = nlohmann::json::parse(in, nullptr, false);
  fs::remove(json);
  ASSERT_TRUE(j.is_object()) << out;
  const auto& level = j["levels"][0];
  EXPECT_EQ(level["level"], 1);
  // `--seeds 1` limits the random players alone; the solution still gets its five runs from the
  // settings.
  EXPECT_EQ(level["solution"], (nlohmann::json{{"wins", 5}, {"runs", 5}}));
  EXPECT_EQ(level["inputNeeded"], nlohmann::json::array({true}));
  // One pin has one order, played at three paces.
  EXPECT_EQ(level["orders"]["runs"], 3);
  EXPECT_EQ(level["fewTaps"]["runs"], 1);
  EXPECT_EQ(level["dense"]["runs"], 1);
  EXPECT_TRUE(level.contains("difficulty"));
}

TEST(LevelcheckTool, ABreachFailsUnlessItIsExpected) {
  // Level 1 judged as if it were no tutorial: a few taps on its one pin win.
  const std::string tag = std::to_string(::getpid());
  const fs::path settings = fs::temp_directory_path() / ("levelcheck-settings-" + tag + ".json");
  const fs::path expected = fs::temp_directory_path() / ("levelcheck-expected-" + tag + ".json");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // tool reads it.
  std::ofstream(settings) << R"({"tutorials": []})";
  // One entry of each kind: rule 3 is broken, rule 5 is kept, and level 2 is not played at all.
  std::ofstream(expected) << R"({"1": [3, 5], "2": [4]})";
  const std::string args = "--level 1 --rules 3,5 --seeds 1 --settings '" + settings.string() + "'";
  std::string out;
  EXPECT_EQ(RunTool(args, out), 1) << out;
  EXPECT_NE(out.find("level 1 breaks rule 3: a few random taps win 100 %"), std::string::npos) << out;
  EXPECT_EQ(RunTool(args + " --expect '" + expected.string() + "'", out), 0) << out;
  EXPECT_NE(out.find("level 1 breaks rule 3 (expected)"), std::string::npos) << out;
  // A listed breach that is gone is pointed out; level 2 was not checked, so it is not.
  EXPECT_NE(out.find("level 1 keeps rule 5 now"), std::string::npos) << out;
  EXPECT_EQ(out.find("level 2 keeps"), std::string::npos) << out;
  fs::remove(settings);
  fs::remove(expected);
}

// Usage errors exit with 2, which sets them apart from the 1 of an unexpected breach.
TEST(LevelcheckTool, UsageErrors) {
  const char* cases[] = {"--level 99", "--rules 7", "--seeds -1", "--expect /nonexistent/expected.json",
                         "--content /nonexistent"};
  for (const char* args : cases) {
    std::string out;
    EXPECT_EQ(RunTool(args, out), 2) << args << "\n" << out;
  }
}

}  // namespace
}  // namespace lumen::levelcheck
