// Stopping: a session (a new look in the house, a level won and collected, a task swept, a
// level started) is ended at moments drawn from a fixed seed, between and inside its actions:
// closed as a player closes the app, or killed. Nothing is saved at exit, so a start after
// either finds every file whole and everything saved before the stop; closing consumes a life
// only in the middle of a level, and a kill consumes none.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>

#include "flows/flow.h"
#include "reliability/meta_session.h"

namespace lumen::testing {
namespace {
namespace fs = std::filesystem;

// The session, one player action a step: a stop lands after one of them, some frames on.
std::vector<std::string> Session() {
  return {
      kIntoTheHouse,
      DecorateFirstRow(2),
      "wait-until tappable /MetaUI/UICanvas/BottomPanel/PlayHolder/PlayBtn 20\n" + std::string(kPlayFromTheHouse),
      Flow::Solution(2),
      R"(wait-until tappable @ViewGameOver.tapToContinue 10
tap @ViewGameOver.tapToContinue
wait-until scene Meta 20
wait-until tappable /MetaUI/UICanvas/BottomPanel/TaskBookHolder/TaskBookBtn 20
)",
      R"(tap /MetaUI/UICanvas/BottomPanel/TaskBookHolder/TaskBookBtn
wait-until tappable /MetaUI/UICanvas/TaskPanel/Card/List/Content/NormalItem/Action 600
tap /MetaUI/UICanvas/TaskPanel/Card/List/Content/NormalItem/Action
)",
      "wait-until tappable /MetaUI/UICanvas/BottomPanel/PlayHolder/PlayBtn 20\n" + std::string(kPlayFromTheHouse),
  };
}

struct Moment {
  size_t steps;  // steps played before the stop
  int frames;    // frames after the last of them
};
// Two moments in a level (just after a level starts, and half a second into the last), then
// moments drawn from a fixed seed: every run of the test stops at the same ones.
std::vector<Moment> Moments(int count) {
  std::mt19937 rng(10);
  const size_t steps = Session().size();
  std::vector<Moment> out = {{3, 0}, {steps, 30}};
  for (int i = 0; i < count; ++i)
    out.push_back({std::uniform_int_distribution<size_t>(1, steps)(rng), std::uniform_int_distribution<int>(0, 150)(rng)});
  return out;
}

// What a start reads from the data folder.
struct Saved {
  int stars = 0, level = 0, lives = 0;
  std::set<std::string> records;  // "task/sub-task=look" of the bedroom
};

class StoppingFlow : public Flow {
 protected:
  static constexpr int kStars = 20, kMaxLives = 5;

  // A fresh data folder `name`, seeded as the session's player.
  void Fresh(const std::string& name) {
    data = root / name;
    fs::create_directories(data);
    SeedPlayer(2, kStars);
  }
  std::string Until(const Moment& m) const {
    std::string script;
    const auto session = Session();
    for (size_t i = 0; i < m.steps; ++i) script += session[i];
    return script + "frames " + std::to_string(m.frames) + "\nprint field @ViewGamePlay.isVisible\n";
  }
  Saved Read() const {
    Saved s;
    PrefsStore prefs = Prefs();
    s.stars = prefs.GetInt("stars", -1);
    s.level = prefs.GetInt("CurrentLevelPreference", -1);
    s.lives = prefs.GetInt("lives_count", kMaxLives);
    for (const auto& t : Values("bedroom_decor_data.json").value("decor_data", nlohmann::json::array()))
      for (const auto& st : t["subTasks"])
        s.records.insert(t.value("key", "") + "/" + st.value("key", "") + "=" + std::to_string(st.value("decor_id", 0)));
    return s;
  }
  // A start after the stop: the files are whole, and the house shows what was saved.
  void StartAgain(const Saved& s) {
    const auto problems = reliability::StartProblems(data);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    Walk(std::string(kIntoTheHouse) + "expect text /MetaUI/UICanvas/HUDPanel/Stars/StarTxt = " + std::to_string(s.stars) +
         "\nexpect text /MetaUI/UICanvas/BottomPanel/PlayHolder/PlayBtn/LevelRow/Level = " + std::to_string(s.level) + "\n");
  }
};

class StoppingFlowAt : public StoppingFlow, public ::testing::WithParamInterface<Moment> {};

TEST_P(StoppingFlowAt, ClosedThere) {
  const Moment& m = GetParam();
  Fresh("closed");
  Walk(Until(m));  // the script ends: the app is closed there
  const bool inLevel = output.find("isVisible=true") != std::string::npos;
  if (m.steps == 3) {
    EXPECT_TRUE(inLevel) << "the level has just started";
  }
  const Saved s = Read();
  EXPECT_EQ(s.lives, inLevel ? kMaxLives - 1 : kMaxLives) << (inLevel ? "mid-level: one life" : "no life outside a level");
  StartAgain(s);
}

TEST_P(StoppingFlowAt, KilledThere) {
  const Moment& m = GetParam();
  // What was saved by that moment: the same run, closed there.
  Fresh("reference");
  Walk(Until(m));
  const Saved before = Read();
  // The kill: the run idles on after the moment, and is killed once it has printed it.
  Fresh("killed");
  int printed = -1;
  const pid_t pid = StartGame(RunOf(Script("kill", Until(m) + "wait 3600\n")), &printed);
  ASSERT_GT(pid, 0);
  std::string seen;
  char c = 0;
  while (seen.find("isVisible=") == std::string::npos && ::read(printed, &c, 1) == 1) seen += c;
  ::kill(pid, SIGKILL);
  EXPECT_EQ(WaitForGame(pid), 128 + SIGKILL) << seen;
  ::close(printed);
  const Saved after = Read();
  EXPECT_EQ(after.lives, kMaxLives) << "a kill runs nothing at exit";
  // Everything saved by the moment is there; the run may have done more on its own after it
  // (a star landing, the next task assigned).
  for (const auto& r : before.records) EXPECT_TRUE(after.records.count(r)) << "lost: " << r;
  EXPECT_GE(after.level, before.level);
  EXPECT_GE(after.stars, before.stars);
  StartAgain(after);
}

INSTANTIATE_TEST_SUITE_P(Session, StoppingFlowAt, ::testing::ValuesIn(Moments(3)), [](const auto& info) {
  return "Step" + std::to_string(info.param.steps) + "Frame" + std::to_string(info.param.frames);
});

}  // namespace
}  // namespace lumen::testing
