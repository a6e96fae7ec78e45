// One seed and one script give the same run on an idle and on a loaded machine: a long session
// (start, a level won, the house streaming in, a task's look chosen) played by three copies of
// the game, the last two at once while busy threads load the machine, one of them reading the
// art from the cache the first wrote, one rasterising it. Their output, log, analytics and
// screenshots must be byte for byte the same.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/atomic_file.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

// Screenshots where the art and the house's templates stream in: the first frames in the house,
// a level's first frames, and the house again after the level.
std::string Session(const fs::path& shots) {
  auto shot = [&](const char* name) { return "screenshot " + (shots / name).string() + "\n"; };
  return "wait 2.7\n" + shot("menu.png") +
         "tap /PrivacyPolicyPopupCanvas/PrivacyPolicyPopup/AcceptButton\n"
         "tap @ViewMainMenu.playButton\n"
         "wait-until scene Meta 10\n" +
         shot("house-first-frame.png") + "frames 3\n" + shot("house-streaming.png") +
         "wait 5.5\n" + shot("story.png") +
         "tap /MetaUI/UICanvas/StoryPanel/Next\nwait 3.5\n"
         "tap /MetaUI/UICanvas/StoryPanel/Next\nwait 3.5\n"
         "tap /MetaUI/UICanvas/StoryPanel/Next\n"
         "wait-until scene Level_1 20\n" +
         shot("level-first-frame.png") + "wait 2.5\n" + shot("level.png") +
         "tap /Level_1/Pin/Key\n"
         "wait-until field /ViewGameOver.isVisible true 30\nwait 1.5\n" +
         shot("complete.png") +
         "tap @ViewGameOver.tapToContinue\n"
         "wait-until scene Meta 10\n" +
         shot("house-again.png") +
         "wait 4\n"
         "wait-until active /MetaUI/UICanvas/HelpPanel/TapToContinue 10\n"
         "tap /MetaUI/UICanvas/HelpPanel/TapToContinue\nwait 2.5\n"
         "wait-until active /MetaUI/UICanvas/BottomPanel/TaskBookHolder/TaskBookBtn 10\n"
         "tap /MetaUI/UICanvas/BottomPanel/TaskBookHolder/TaskBookBtn\nwait 0.5\n" +
         shot("task-panel.png") +
         "wait-until active /MetaUI/UICanvas/TaskPanel/Card/List/Content/NormalItem/Action 10\n"
         "tap /MetaUI/UICanvas/TaskPanel/Card/List/Content/NormalItem/Action\nwait 1\n"
         "wait-until active /MetaUI/UICanvas/DecorOptionPanel/OptionsHolder/Options/Option2 10\n"
         "tap /MetaUI/UICanvas/DecorOptionPanel/OptionsHolder/Options/Option2\nwait 0.5\n" +
         shot("options.png") +
         "wait-until active /MetaUI/UICanvas/DecorOptionPanel/SaveHolder/SaveButton 10\n"
         "tap /MetaUI/UICanvas/DecorOptionPanel/SaveHolder/SaveButton\nwait 4\n" +
         shot("look-chosen.png") +
         "print analytics 100\nprint log 200\n";
}

struct GameRun {
  fs::path root;
  fs::path data() const { return root / "data"; }
  fs::path shots() const { return root / "shots"; }
};

pid_t Start(const GameRun& run, const std::string& cacheDir) {
  const std::string app = (fs::path(LUMEN_BINARY_DIR) / "src/app/lumenhaus").string();
  fs::create_directories(run.shots());
  std::ofstream(run.root / "session.script") << Session(run.shots());
  const std::string data = run.data().string(), script = (run.root / "session.script").string();
  const char* argv[] = {app.c_str(), "--headless", "--data-dir", data.c_str(), "--seed", "11",
                        "--now", "2026-11-01T10:00:00", "--cache-dir", cacheDir.c_str(),
                        "--script", script.c_str(), nullptr};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, (run.root / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, (run.root / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, app.c_str(), &fa, nullptr, const_cast<char**>(argv), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

int Finish(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A text file of the run with what names the run itself (its folder, the wall clock of the
// log file's lines) taken out.
std::string Normalised(const GameRun& run, const fs::path& file, bool timestamped) {
  std::istringstream in(lumen::ReadFile(file).value_or("<missing " + file.filename().string() + ">"));
  std::string out;
  for (std::string line; std::getline(in, line);) {
    // "2026-01-03 18:00:00.000 [info] ..." in the log file.
    if (timestamped && line.size() > 24 && line[4] == '-' && line[10] == ' ') line.erase(0, 24);
    for (size_t at; (at = line.find(run.root.string())) != std::string::npos;) line.replace(at, run.root.string().size(), "RUN");
    out += line + "\n";
  }
  return out;
}

TEST(RepeatableRunTest, OneSeedAndOneScriptGiveTheSameRunOnAnIdleAndALoadedMachine) {
  const fs::path dir = fs::temp_directory_path() / ("lumen_repeatable_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path cache = dir / "cache";
  const GameRun idle{dir / "idle"}, warm{dir / "warm"}, cold{dir / "cold"};

  ASSERT_EQ(Finish(Start(idle, cache.string())), 0) << lumen::ReadFile(idle.root / "err.txt").value_or("");
  ASSERT_FALSE(fs::is_empty(cache)) << "the first run keeps its packed art";
  {
    // Busy threads on every core the test may use, for as long as the two copies play.
    std::atomic<bool> stop{false};
    std::vector<std::thread> load;
    const unsigned n = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < n; ++i)
      load.emplace_back([&stop, i] {
        unsigned x = i;
        while (!stop.load(std::memory_order_relaxed)) x = x * 1664525u + 1013904223u;
        if (x == 42) stop = true;  // keeps the loop's work
      });
    const pid_t a = Start(warm, cache.string()), b = Start(cold, "none");
    const int ra = Finish(a), rb = Finish(b);
    stop = true;
    for (auto& t : load) t.join();
    ASSERT_EQ(ra, 0) << lumen::ReadFile(warm.root / "err.txt").value_or("");
    ASSERT_EQ(rb, 0) << lumen::ReadFile(cold.root / "err.txt").value_or("");
  }

  for (const GameRun* other : {&warm, &cold}) {
    SCOPED_TRACE(other->root.filename().string());
    EXPECT_EQ(Normalised(*other, other->root / "out.txt", false), Normalised(idle, idle.root / "out.txt", false));
    EXPECT_EQ(Normalised(*other, other->data() / "logs/lumenhaus.log", true),
              Normalised(idle, idle.data() / "logs/lumenhaus.log", true));
    EXPECT_EQ(Normalised(*other, other->data() / "analytics.jsonl", false),
              Normalised(idle, idle.data() / "analytics.jsonl", false));
    size_t shots = 0;
    for (const auto& e : fs::directory_iterator(idle.shots())) {
      ++shots;
      const auto mine = lumen::ReadFile(other->shots() / e.path().filename());
      ASSERT_TRUE(mine.has_value()) << e.path().filename();
      EXPECT_TRUE(*mine == *lumen::ReadFile(e.path())) << e.path().filename() << " differs";
    }
    EXPECT_EQ(shots, 11u);
  }
  fs::remove_all(dir);
}

}  // namespace
