// The real game under crashes: `lumenhaus --headless --script` plays a first session (the story,
// level 1 won, the bed's new look chosen), or a festival session on a seeded house (a festive
// look paid with gems, the festival offer bought), and is ended at a write, fsync or rename of
// the atomic writer, or killed at a random moment. After each, a start finds no damaged or
// left-over file, the stars and gems spent are those of the recorded looks, the offer is wholly
// delivered or not at all, no task is both done and still assigned, and the festival's next look
// and the offer can still be had. CI runs one call of each kind (per festival action) and a few
// kills; LUMEN_CRASH_EVERY_CALL=1 runs every call and LUMEN_KILL_LOOP=N that many kills.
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
#include <tuple>

#include "festival/event_task_handler.h"
#include "festival/event_time_manager.h"
#include "persistence/task_type.h"
#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "persistence/game_data.h"
#include "platform/save/scoped_save_dirs.h"
#include "reliability/meta_session.h"
#include "services/iap_manager.h"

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

// A festival session on a house seeded before the start (a finished bedroom, the entrance open,
// the festival running): a festive look paid with gems, then the festival offer bought. Its
// parts apart, so the calls of each action can be told from the reference runs.
constexpr const char* kIntoTheFestival = R"(wait 2.7
tap @ViewMainMenu.playButton
wait-until scene Meta 10
wait 5
)";
// The list's rows stream in on the asset worker; a headless frame waits for them, so they
// arrive at the same frame in every run and the calls before and after each action repeat.
constexpr const char* kPayAFestiveLook = R"(tap /MetaUI/UICanvas/MainPanel/EventOption
wait-until active /Festival/FestivalCanvas/EventTaskPopup/Panel/Items/Row/action 10
tap /Festival/FestivalCanvas/EventTaskPopup/Panel/Items/Row/action
wait-until active /Festival/FestivalCanvas/EventDecorOptionPanel/save 10
wait 1
tap /Festival/FestivalCanvas/EventDecorOptionPanel/save
wait 4
)";
constexpr const char* kBuyTheOffer = R"(tap /MetaUI/UICanvas/MainPanel/EventOption
wait-until active /Festival/FestivalCanvas/EventTaskPopup/Panel/offer 10
tap /Festival/FestivalCanvas/EventTaskPopup/Panel/offer
wait-until active /Festival/FestivalCanvas/EventOfferPurchasePopup/Panel/buy 10
tap /Festival/FestivalCanvas/EventOfferPurchasePopup/Panel/buy
wait-until active /MetaUI/PopupCanvas/CommonPopup/Card/Ok 10
tap /MetaUI/PopupCanvas/CommonPopup/Card/Ok
wait 1
)";
// The seeded clock: 2021-11-10 18:30, four whole days before the shipped end of the festival.
constexpr const char* kFestivalNow = "2021-11-10T18:30:00";
constexpr int kFestivalDaysLeft = 4;
constexpr int kSeedStars = 5, kSeedGems = 200, kSeedLevel = 9;
// After a restart the offer is owned and counted in the list's days (it reopens to show them).
std::string OfferHeld() {
  return "tap /Festival/FestivalCanvas/EventTaskPopup/Panel/close\nwait 1\n"
         "tap /MetaUI/UICanvas/MainPanel/EventOption\nwait 1\nexpect pref event_offer = 1\n"
         "expect text /Festival/FestivalCanvas/EventTaskPopup/Panel/Days/text = " +
         std::to_string(kFestivalDaysLeft + EventTimeManager::kOfferDays) + " days\n";
}

// The shipped bedroom catalogue's tasks, read once: every check after every crash asks for them.
const json& BedroomTasks() {
  static const json tasks = [] {
    auto text = ReadFile(fs::path(LUMEN_CONTENT_DIR) / "Resources" / "Tasks" / "bedroom.json");
    json j = text ? json::parse(*text, nullptr, false) : json();
    return j.is_object() && j["values"]["task_data"].is_array() ? j["values"]["task_data"] : json::array();
  }();
  return tasks;
}
// The price of a sub-task in the catalogue ("stars" or "gems"), -1 when it has none.
int PriceOf(const std::string& task, const std::string& subTask, const char* currency) {
  for (const auto& t : BedroomTasks())
    if (t.value("key", "") == task)
      for (const auto& s : t["subTasks"])
        if (subTask.empty() || s.value("key", "") == subTask) return s.value(currency, -1);
  return -1;
}
// The price of a task's first sub-task in the shipped bedroom catalogue (the session does one).
int StarsOf(const std::string& task) { return PriceOf(task, "", "stars"); }

// The house of a player who finished the bedroom and opened the entrance while the festival runs,
// its guidance and the festival's tutorial seen: the files as the game writes them.
void SeedFestivalHouse(const fs::path& data) {
  fs::create_directories(data / "saves");
  json records = json::array();
  for (const auto& t : BedroomTasks()) {
    const int type = t.value("type", 0);
    const int look = type == static_cast<int>(TaskType::Decor) || type == static_cast<int>(TaskType::Single) ? 1 : -1;
    json subs = json::array();
    for (const auto& st : t["subTasks"]) subs.push_back({{"decor_id", look}, {"key", st.value("key", "")}});
    records.push_back({{"key", t.value("key", "")}, {"subTasks", subs}});
  }
  std::ofstream(data / "saves" / "bedroom_decor_data.json")
      << json{{"format", 1}, {"values", {{"decor_data", records}}}}.dump();
  const json game{{"bedroom", static_cast<int>(AreaState::completed)},
                  {"entrance", static_cast<int>(AreaState::unlocked)},
                  {"current_area", static_cast<int>(AreaType::entrance)},
                  {"kitchen", 0}, {"front_lawn", 0}, {"celebration", 0}, {"play_count", kSeedLevel},
                  {"tutorial_status", 1}, {"help_status", 1}, {"ui_tutorial_status", 1},
                  {"event_tutorial_status", 1}};
  std::ofstream(data / "saves" / "game_data.json") << json{{"format", 1}, {"values", game}}.dump();
  PrefsStore prefs = PrefsStore::Open(data / "prefs.json");
  prefs.SetString("PrivacyPolicy", "True");
  prefs.SetString("TutorialPinTap", "True");
  prefs.SetInt("CurrentLevelPreference", kSeedLevel);
  prefs.SetInt("stars", kSeedStars);
  prefs.SetInt("gems", kSeedGems);
  prefs.SetInt("diwali_event_start", 1);
  prefs.SetInt("diwali_event_lock", 1);
  prefs.SetInt("session_count", 3);
  prefs.Save();
}

// The bedroom's recorded sub-tasks as (task, sub-task, look).
std::vector<std::tuple<std::string, std::string, int>> BedroomRecords(const fs::path& data) {
  std::vector<std::tuple<std::string, std::string, int>> out;
  if (auto text = ReadFile(data / "saves" / "bedroom_decor_data.json")) {
    json j = json::parse(*text, nullptr, false);
    if (j.is_object())
      for (const auto& t : j["values"]["decor_data"])
        for (const auto& st : t["subTasks"])
          out.emplace_back(t.value("key", ""), st.value("key", ""), st.value("decor_id", 0));
  }
  return out;
}
int FestiveLooks(const fs::path& data) {
  int n = 0;
  for (const auto& [task, sub, look] : BedroomRecords(data)) n += look == kFestiveLook;
  return n;
}

// One line per task recorded as done in `done` and still in the assigned list.
std::vector<std::string> DoneAndAssigned(const fs::path& data, const std::set<std::string>& done) {
  std::vector<std::string> problems;
  if (auto text = ReadFile(data / "saves" / "assigned_task_data.json")) {
    json j = json::parse(*text, nullptr, false);
    if (j.is_object())
      for (const auto& t : j["values"]["assigned_task_data"])
        if (done.count(t.value("key", "")))
          problems.push_back("task " + t.value("key", "") + " is done and still assigned");
  }
  return problems;
}

// How many random kills a test makes: LUMEN_KILL_LOOP, else a short sample.
int KillCount() {
  const char* env = std::getenv("LUMEN_KILL_LOOP");
  return env ? std::max(1, std::atoi(env)) : 2;
}

// Kills `pid` after a random line of its log `log` (a session logs about forty), then a little
// work of random length, so the kill lands anywhere in the session, inside a write too.
void KillAtARandomMoment(pid_t pid, int log, std::mt19937& rng) {
  const int lines = std::uniform_int_distribution<int>(0, 40)(rng);
  const int spin = std::uniform_int_distribution<int>(0, 2'000'000)(rng);
  char c = 0;
  for (int seen = 0; seen < lines && ::read(log, &c, 1) == 1;)
    if (c == '\n') ++seen;
  std::atomic<int> work{0};
  for (int i = 0; i < spin; ++i) work.fetch_add(1, std::memory_order_relaxed);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(log);
}

class GameCrashTest : public ::testing::Test {
 protected:
  test::ScopedSaveDirs dirs;
  // A script the game plays and the clock it starts at.
  struct Run {
    fs::path script;
    std::string now = "2026-11-01T10:00:00";
  };
  Run first, festival, festivalResume, festivalResumeOwned;
  void SetUp() override {
    Log::SetConsole(false);
    first = Script("session", kSession);
    festival = Script("festival", std::string(kIntoTheFestival) + kPayAFestiveLook + kBuyTheOffer, kFestivalNow);
    // After a crash: the next festive look can be paid and the offer is had.
    festivalResume =
        Script("resume", std::string(kIntoTheFestival) + kPayAFestiveLook + kBuyTheOffer + OfferHeld(), kFestivalNow);
    // An owned offer shows as bought, with nothing left to buy.
    festivalResumeOwned = Script("resume-owned",
                                 std::string(kIntoTheFestival) + kPayAFestiveLook +
                                     "tap /MetaUI/UICanvas/MainPanel/EventOption\nwait 1\n" + OfferHeld(),
                                 kFestivalNow);
  }
  Run Script(const std::string& name, const std::string& text, std::string now = "2026-11-01T10:00:00") const {
    Run r{dirs.root() / (name + ".script"), std::move(now)};
    std::ofstream(r.script) << text;
    return r;
  }
  void TearDown() override { Log::SetConsole(true); }

  // Starts the game on `data` with `fault` armed ("" arms one that is never reached). With
  // `log`, its standard error (the game's log lines) is a pipe whose read end lands there.
  pid_t Spawn(const fs::path& data, const std::string& fault, int* log = nullptr) const {
    return Spawn(first, data, fault, log);
  }
  pid_t Spawn(const Run& run, const fs::path& data, const std::string& fault, int* log = nullptr) const {
    const std::string app = (fs::path(LUMEN_BINARY_DIR) / "src/app/lumenhaus").string();
    const std::string d = data.string(), s = run.script.string(), err = (data.string() + ".err");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (!std::string_view(*e).starts_with("LUMEN_WRITE_FAULT=")) env.emplace_back(*e);
    env.push_back("LUMEN_WRITE_FAULT=" + (fault.empty() ? std::string("write:1000000000:fail") : fault));
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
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
                          "--now", run.now.c_str(), "--script", s.c_str(), nullptr};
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
    const auto calls = CallsOf(first, data);
    EXPECT_TRUE(Problems(data).empty());
    return calls;
  }
  // The calls of each kind `run` makes on `data` (seeded first when `seed`).
  std::array<int, 3> CallsOf(const Run& run, const fs::path& data, bool seed = false) {
    if (seed) SeedFestivalHouse(data);
    const int status = WaitFor(Spawn(run, data, ""));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the session itself fails: status " << status;
    std::ifstream err(data.string() + ".err");
    std::string line, last;
    while (std::getline(err, line))
      if (line.starts_with("write calls: ")) last = line.substr(13);
    std::array<int, 3> calls{};
    std::istringstream(last) >> calls[0] >> calls[1] >> calls[2];
    EXPECT_GT(calls[0], 0) << "no write counts reported";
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
    for (auto& p : DoneAndAssigned(data, done)) problems.push_back(std::move(p));
    return problems;
  }

  // What a start after a crash of the festival session finds wrong: the gems spent are those of
  // the recorded festive looks (the session wins no level, so none were earned), the stars are
  // untouched, the offer has its receipt and its flag (which counts its days) or neither.
  static std::vector<std::string> FestivalProblems(const fs::path& data) {
    std::vector<std::string> problems = reliability::StartProblems(data);
    PrefsStore prefs = PrefsStore::Open(data / "prefs.json");
    std::set<std::string> done;
    int gemsOfLooks = 0;
    for (const auto& [task, sub, look] : BedroomRecords(data)) {
      done.insert(task);
      if (look == kFestiveLook) gemsOfLooks += PriceOf(task, sub, "gems");
    }
    if (prefs.GetInt("CurrentLevelPreference", 0) != kSeedLevel) problems.emplace_back("a level changed");
    const int spent = kSeedGems - prefs.GetInt("gems", kSeedGems);
    if (spent != gemsOfLooks)
      problems.push_back("gems spent " + std::to_string(spent) + " but the recorded festive looks cost " +
                         std::to_string(gemsOfLooks));
    if (prefs.GetInt("stars", -1) != kSeedStars)
      problems.push_back("stars " + std::to_string(prefs.GetInt("stars", -1)) + ", not the " +
                         std::to_string(kSeedStars) + " seeded");
    bool receipt = false;
    if (auto text = ReadFile(data / "store_receipts.json")) {
      json j = json::parse(*text, nullptr, false);
      if (j.is_object() && j["owned"].is_array())
        for (const auto& id : j["owned"]) receipt = receipt || id == IAPManager::EVENT_OFFER;
    }
    const int offer = prefs.GetInt("event_offer", 0);
    if (receipt != (offer == 1))
      problems.push_back(std::string("the offer is half delivered: ") + (receipt ? "a" : "no") +
                         " receipt, event_offer " + std::to_string(offer));
    for (auto& p : DoneAndAssigned(data, done)) problems.push_back(std::move(p));
    return problems;
  }

  // After a crash of the festival session on `data`: the invariants hold, and a restart pays the
  // next festive look and holds the offer with its days, after which they hold again.
  void CheckFestivalAfterCrash(const fs::path& data) {
    EXPECT_EQ(FestivalProblems(data), std::vector<std::string>{});
    const int looks = FestiveLooks(data);
    const bool owned = PrefsStore::Open(data / "prefs.json").GetInt("event_offer", 0) == 1;
    const int status = WaitFor(Spawn(owned ? festivalResumeOwned : festivalResume, data, ""));
    std::string err;
    if (auto text = ReadFile(data.string() + ".err"))
      for (std::istringstream in(*text); std::getline(in, err);)
        if (err.starts_with("line ") || err.starts_with("tap:") || err.starts_with("expect")) break;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the restarted game cannot go on: status " << status << ": " << err;
    EXPECT_EQ(FestiveLooks(data), looks + 1) << "the next festive look was not recorded";
    EXPECT_EQ(FestivalProblems(data), std::vector<std::string>{}) << "after the restart";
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

// The calls of one kind to end at within an action that makes calls from..to (after `from`, up to
// `to`): every one with LUMEN_CRASH_EVERY_CALL=1, else the middle one.
std::vector<int> CallsToEndWithin(int from, int to) {
  std::vector<int> out;
  if (to <= from) return out;
  if (std::getenv("LUMEN_CRASH_EVERY_CALL")) {
    for (int n = from + 1; n <= to; ++n) out.push_back(n);
    return out;
  }
  out.push_back((from + to + 1) / 2);
  return out;
}

TEST_F(GameCrashTest, AProcessEndAtAWriteOfAFestiveLookOrTheOfferLeavesThemWholeAndTheNextLookPossible) {
  // The calls made before each action and after it, from runs that stop there.
  const auto house = CallsOf(Script("house", kIntoTheFestival, kFestivalNow), dirs.root() / "ref-house", true);
  const auto look = CallsOf(Script("look", std::string(kIntoTheFestival) + kPayAFestiveLook, kFestivalNow),
                            dirs.root() / "ref-look", true);
  const fs::path whole = dirs.root() / "ref-whole";
  const auto all = CallsOf(festival, whole, true);
  ASSERT_EQ(FestivalProblems(whole), std::vector<std::string>{});
  ASSERT_EQ(FestiveLooks(whole), 1) << "the session pays one festive look";
  ASSERT_EQ(PrefsStore::Open(whole / "prefs.json").GetInt("event_offer", 0), 1) << "the session buys the offer";
  const std::array<std::pair<const char*, std::pair<std::array<int, 3>, std::array<int, 3>>>, 2> actions{
      {{"festive look", {house, look}}, {"offer", {look, all}}}};
  for (const auto& [action, span] : actions)
    for (WriteOp op : {WriteOp::Write, WriteOp::Fsync, WriteOp::Rename}) {
      const size_t k = static_cast<size_t>(op);
      EXPECT_LT(span.first[k], span.second[k]) << action << " makes no " << WriteOpName(op) << " call";
      for (int nth : CallsToEndWithin(span.first[k], span.second[k])) {
        const std::string fault = std::string(WriteOpName(op)) + ":" + std::to_string(nth) + ":exit";
        SCOPED_TRACE(std::string(action) + " " + fault);
        const fs::path data = dirs.root() / ("festival-exit-" + fault);
        SeedFestivalHouse(data);
        const int status = WaitFor(Spawn(festival, data, fault));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == testing::kFaultExitCode) << "status " << status;
        CheckFestivalAfterCrash(data);
        fs::remove_all(data);
      }
    }
}

TEST_F(GameCrashTest, KillNineDuringAFestivalSessionLeavesTheLookAndTheOfferWholeAndTheNextLookPossible) {
  const int kills = KillCount();
  std::mt19937 rng(20211110);
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    const fs::path data = dirs.root() / ("festival-kill-" + std::to_string(k));
    SeedFestivalHouse(data);
    int log = -1;
    const pid_t pid = Spawn(festival, data, "", &log);
    ASSERT_GT(pid, 0);
    KillAtARandomMoment(pid, log, rng);
    CheckFestivalAfterCrash(data);
    fs::remove_all(data);
  }
}

TEST_F(GameCrashTest, KillNineDuringARealSessionLeavesACleanStartAndThePlayersInvariants) {
  const int kills = KillCount();
  std::mt19937 rng(20261229);
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    const fs::path data = dirs.root() / ("kill-" + std::to_string(k));
    int log = -1;
    const pid_t pid = Spawn(data, "", &log);
    ASSERT_GT(pid, 0);
    KillAtARandomMoment(pid, log, rng);
    EXPECT_EQ(Problems(data), std::vector<std::string>{});
    fs::remove_all(data);
  }
}

}  // namespace
}  // namespace lumen
