// The real game under crashes: `lumenhaus --headless --script` plays a first session (the story,
// level 1 won, the bed's new look chosen) and is ended at a write, fsync or rename of the atomic
// writer, or killed at a random moment. After each, a start finds no damaged or left-over file,
// the stars spent are those of the recorded looks, and no task is both done and still assigned.
// CI runs one call of each kind and a few kills; LUMEN_CRASH_EVERY_CALL=1 runs every call and
// LUMEN_KILL_LOOP=N that many kills.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "persistence/game_data.h"
#include "platform/save/scoped_save_dirs.h"
#include "reliability/meta_session.h"

extern char** environ;

namespace lumen {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;
using testing::WriteOp;

constexpr const char* kSession = R"(wait 2.7
tap /PrivacyPolicyPopupCanvas/PrivacyPolicyPopup/AcceptButton
tap @ViewMainMenu.playButton
wait-until scene Meta 10
wait 5.5
tap /MetaUI/UICanvas/StoryPanel/Next
wait 3.5
tap /MetaUI/UICanvas/StoryPanel/Next
wait 3.5
tap /MetaUI/UICanvas/StoryPanel/Next
wait-until scene Level_1 20
wait 2.5
tap /Level_1/Pin/Key
wait-until field /ViewGameOver.isVisible true 30
wait 1.5
tap @ViewGameOver.tapToContinue
wait-until scene Meta 10
wait 4
wait-until active /MetaUI/UICanvas/HelpPanel/TapToContinue 10
tap /MetaUI/UICanvas/HelpPanel/TapToContinue
wait 2.5
wait-until active /MetaUI/UICanvas/BottomPanel/TaskBookHolder/TaskBookBtn 10
tap /MetaUI/UICanvas/BottomPanel/TaskBookHolder/TaskBookBtn
wait 0.5
wait-until active /MetaUI/UICanvas/TaskPanel/Card/List/Content/NormalItem/Action 10
tap /MetaUI/UICanvas/TaskPanel/Card/List/Content/NormalItem/Action
wait 1
wait-until active /MetaUI/UICanvas/DecorOptionPanel/OptionsHolder/Options/Option2 10
tap /MetaUI/UICanvas/DecorOptionPanel/OptionsHolder/Options/Option2
wait 0.5
wait-until active /MetaUI/UICanvas/DecorOptionPanel/SaveHolder/SaveButton 10
tap /MetaUI/UICanvas/DecorOptionPanel/SaveHolder/SaveButton
wait 4
expect pref CurrentLevelPreference = 2
)";

// The stars of each sub-task the session can record (the bedroom catalogue).
// The price of a task's first sub-task in the shipped bedroom catalogue (the session does one).
int StarsOf(const std::string& task) {
  std::ifstream in(fs::path(LUMEN_CONTENT_DIR) / "Resources" / "Tasks" / "bedroom.json");
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) return -1;
  for (const auto& t : j["values"]["task_data"])
    if (t.value("key", "") == task && !t["subTasks"].empty()) return t["subTasks"][0].value("stars", -1);
  return -1;
}

class GameCrashTest : public ::testing::Test {
 protected:
  test::ScopedSaveDirs dirs;
  fs::path script;
  void SetUp() override {
    Log::SetConsole(false);
    script = dirs.root() / "session.script";
    std::ofstream(script) << kSession;
  }
  void TearDown() override { Log::SetConsole(true); }

  // Starts the game on `data` with `fault` armed ("" arms one that is never reached). With
  // `log`, its standard error (the game's log lines) is a pipe whose read end lands there.
  pid_t Spawn(const fs::path& data, const std::string& fault, int* log = nullptr) const {
    const std::string app = (fs::path(LUMEN_BINARY_DIR) / "src/app/lumenhaus").string();
    const std::string d = data.string(), s = script.string(), err = (data.string() + ".err");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (!std::string_view(*e).starts_with("LUMEN_WRITE_FAULT=")) env.emplace_back(*e);
    env.push_back("LUMEN_WRITE_FAULT=" + (fault.empty() ? std::string("write:1000000000:fail") : fault));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    int fds[2] = {-1, -1};
    if (log && ::pipe2(fds, O_CLOEXEC) == 0) {
      posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
      *log = fds[0];
    } else {
      posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    const char* argv[] = {app.c_str(), "--headless", "--data-dir", d.c_str(), "--seed", "7",
                          "--now", "2026-11-01T10:00:00", "--script", s.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, app.c_str(), &fa, nullptr, const_cast<char**>(argv), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    if (fds[1] >= 0) ::close(fds[1]);
    return pid;
  }
  static int WaitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  }
  // The calls of each kind a whole session makes.
  std::array<int, 3> CallsOfASession() {
    const fs::path data = dirs.root() / "reference";
    const int status = WaitFor(Spawn(data, ""));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the session itself fails: status " << status;
    std::ifstream err(data.string() + ".err");
    std::string line, last;
    while (std::getline(err, line))
      if (line.starts_with("write calls: ")) last = line.substr(13);
    std::array<int, 3> calls{};
    std::istringstream(last) >> calls[0] >> calls[1] >> calls[2];
    EXPECT_GT(calls[0], 0) << "no write counts reported";
    EXPECT_TRUE(Problems(data).empty());
    return calls;
  }

  // The balance a new player is given, from the shipped first-run defaults.
  static int FirstRunStars() {
    auto text = ReadFile(fs::path(LUMEN_CONTENT_DIR) / "settings" / "default_game_data.json");
    json j = text ? json::parse(*text, nullptr, false) : json();
    return j.is_object() && j.contains("Stars") && j["Stars"].is_number_integer() ? j["Stars"].get<int>() : -1;
  }

  // What a start after the crash finds wrong.
  static std::vector<std::string> Problems(const fs::path& data) {
    std::vector<std::string> problems = reliability::StartProblems(data);
    PrefsStore prefs = PrefsStore::Open(data / "prefs.json");
    std::set<std::string> done;
    int starsOfLooks = 0;
    if (auto text = ReadFile(data / "saves" / "bedroom_decor_data.json")) {
      json j = json::parse(*text, nullptr, false);
      for (const auto& t : j["values"]["decor_data"])
        if (!t["subTasks"].empty()) {
          done.insert(t["key"].get<std::string>());
          starsOfLooks += StarsOf(t["key"].get<std::string>());
        }
    }
    // No stars stored yet: the first-run balance was never written, nothing was spent.
    if (prefs.HasKey("stars")) {
      const int levelsWon = prefs.GetInt("CurrentLevelPreference", 1) - 1;
      const int spent = FirstRunStars() + levelsWon * GameData::kLevelStars - prefs.GetInt("stars", 0);
      if (spent != starsOfLooks)
        problems.push_back("stars spent " + std::to_string(spent) + " but the recorded looks cost " +
                           std::to_string(starsOfLooks));
    }
    if (auto text = ReadFile(data / "saves" / "assigned_task_data.json")) {
      json j = json::parse(*text, nullptr, false);
      for (const auto& t : j["values"]["assigned_task_data"])
        if (done.count(t["key"].get<std::string>()))
          problems.push_back("task " + t["key"].get<std::string>() + " is done and still assigned");
    }
    return problems;
  }
};

// The Nth calls to end at: all with LUMEN_CRASH_EVERY_CALL=1, else one per kind, the kinds at
// different points of the session.
std::vector<int> CallsToEnd(int total, WriteOp op) {
  std::vector<int> out;
  if (std::getenv("LUMEN_CRASH_EVERY_CALL")) {
    for (int n = 1; n <= total; ++n) out.push_back(n);
    return out;
  }
  out.push_back(std::max(1, total * (1 + static_cast<int>(op)) / 4));
  return out;
}


TEST_F(GameCrashTest, AProcessEndAtAWriteOfARealSessionLeavesACleanStartAndThePlayersInvariants) {
  const auto calls = CallsOfASession();
  for (WriteOp op : {WriteOp::Write, WriteOp::Fsync, WriteOp::Rename}) {
    for (int nth : CallsToEnd(calls[static_cast<size_t>(op)], op)) {
      const std::string fault = std::string(WriteOpName(op)) + ":" + std::to_string(nth) + ":exit";
      SCOPED_TRACE(fault);
      const fs::path data = dirs.root() / ("exit-" + fault);
      const int status = WaitFor(Spawn(data, fault));
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == testing::kFaultExitCode) << "status " << status;
      EXPECT_EQ(Problems(data), std::vector<std::string>{});
      fs::remove_all(data);
    }
  }
}

TEST_F(GameCrashTest, KillNineDuringARealSessionLeavesACleanStartAndThePlayersInvariants) {
  const char* env = std::getenv("LUMEN_KILL_LOOP");
  const int kills = env ? std::max(1, std::atoi(env)) : 2;
  std::mt19937 rng(20261229);
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    const fs::path data = dirs.root() / ("kill-" + std::to_string(k));
    int log = -1;
    const pid_t pid = Spawn(data, "", &log);
    ASSERT_GT(pid, 0);
    // The kill follows a random line of the game's log (a session logs about forty), then a
    // little work of random length, so it lands anywhere in the session, inside a write too.
    const int lines = std::uniform_int_distribution<int>(0, 40)(rng);
    const int spin = std::uniform_int_distribution<int>(0, 2'000'000)(rng);
    char c = 0;
    for (int seen = 0; seen < lines && ::read(log, &c, 1) == 1;)
      if (c == '\n') ++seen;
    std::atomic<int> work{0};
    for (int i = 0; i < spin; ++i) work.fetch_add(1, std::memory_order_relaxed);
    ::kill(pid, SIGKILL);
    WaitFor(pid);
    ::close(log);
    EXPECT_EQ(Problems(data), std::vector<std::string>{});
    fs::remove_all(data);
  }
}

}  // namespace
}  // namespace lumen
