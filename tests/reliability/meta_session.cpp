/*
 * Replays a fixed series of preference and record writes, and judges a data folder by it after a
 * crash. What Act writes follows from the action number and the actions before it, so two sessions
 * run from an empty folder in the same order can be compared file by file. SessionHistory runs
 * such a session and keeps every file's content after each action; Check compares a folder with
 * it, and StartProblems opens the folder again and gathers complaints.
 */
#include "reliability/meta_session.h"
#include "platform/core/data_paths.h"

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/save/save_paths.h"

namespace lumen::reliability {
namespace fs = std::filesystem;

namespace {
// The file settings must be in place before Awake, which starts the record with them.
template <class T>
std::unique_ptr<T> OpenRecord(const std::string& fileName) {
  auto r = std::make_unique<T>();
  r->fileSettings = {fileName, FilePath::PersistentData};
  r->Awake();
  return r;
}

// Everything derives from `round`, so a repeated run builds the same task. Stars run from 1 to 5:
// round 4 gives 5, round 5 gives 1.
Task TaskOf(int round) {
  Task t;
  t.key = "task_" + std::to_string(round);
  t.desc = "Task number " + std::to_string(round);
  t.type = TaskType::Decor;
  SubTask s;
  s.key = "sub_" + std::to_string(round);
  s.stars = round % 5 + 1;
  s.id = 1;
  t.subTasks.push_back(s);
  return t;
}
}  // namespace

// Paths relative to the data folder. A record added to MetaSession needs its file here too, or
// Check will not look at it.
const std::vector<std::string>& SessionFiles() {
  static const std::vector<std::string> files{"prefs.json",
                                              "saves/game_data.json",
                                              "saves/gift_data.json",
                                              "saves/assigned_task_data.json",
                                              "saves/bedroom_decor_data.json",
                                              "saves/kitchen_decor_data.json"};
  return files;
}

MetaSession::MetaSession(const fs::path& dataDir) : prefs_(PrefsStore::Open(dataDir / "prefs.json")) {
  // Has to come before the records open, since they resolve their names against the persistent
  // data folder.
  DataPaths::Set(DataPaths::Get().WithData(dataDir));
  scope_ = std::make_unique<PrefsScope>(prefs_);
  game_ = OpenRecord<GameData>("game_data.json");
  gift_ = OpenRecord<GiftData>("gift_data.json");
  assigned_ = OpenRecord<AssignedTaskData>("assigned_task_data.json");
  bedroom_ = OpenRecord<DecorData>("bedroom_decor_data.json");
  bedroom_->SetAreaType(AreaType::bedroom);
  kitchen_ = OpenRecord<DecorData>("kitchen_decor_data.json");
  kitchen_->SetAreaType(AreaType::kitchen);
}

MetaSession::~MetaSession() = default;

void MetaSession::Act(int n) {
  // Actions count from 1. With seven actions a round, n = 9 gives round 2 and case 1.
  const int round = (n - 1) / kActionsPerRound + 1;
  switch ((n - 1) % kActionsPerRound) {
    case 0:
      game_->SetPlayCount(round);
      break;
    case 1:  // a level won: coins and the level counter, written out at once
      Prefs::SetString("TotalCoin", std::to_string(int64_t{round} * 25));
      Prefs::SetInt("CurrentLevelPreference", round + 1);
      Prefs::Save();
      break;
    case 2:
      game_->SetStars(1000 - round);
      break;
    // Odd rounds write the bedroom and even rounds the kitchen, so both files keep changing.
    case 3:
      (round % 2 ? bedroom_ : kitchen_)->SaveData("task_" + std::to_string(round), "sub_a", round % 3 + 1, false);
      break;
    case 4:
      assigned_->AddTask(TaskOf(round));
      break;
    case 5:
      gift_->SetTaskGiftProgress(round);
      break;
    case 6:
      // Removes the task added in the round before, which keeps the list short. Round 1 has no
      // such task and unlocks an area instead.
      if (round > 1) assigned_->RemoveTask("task_" + std::to_string(round - 1));
      else game_->SetAreaState(AreaType::bedroom, AreaState::unlocked);
      break;
  }
}

SessionHistory::SessionHistory(const fs::path& scratchDir, int actions) {
  fs::remove_all(scratchDir);
  fs::create_directories(scratchDir);
  // Adds one entry per file, also for a file that does not exist yet, so index k is the state
  // after k actions and index 0 the state after opening.
  auto snapshot = [&] {
    for (const auto& f : SessionFiles()) after_[f].push_back(ReadFile(scratchDir / f));
  };
  MetaSession session(scratchDir);
  snapshot();
  for (int n = 1; n <= actions; ++n) {
    session.Act(n);
    snapshot();
  }
}

std::vector<std::string> SessionHistory::Check(const fs::path& dataDir, int committed) const {
  std::vector<std::string> problems;
  for (const auto& [file, versions] : after_) {
    const auto now = ReadFile(dataDir / file);
    // After 5 reported actions, versions 5 and 6 are both accepted, because the process may have
    // ended after writing action 6 but before reporting it. Both indexes stop at the last version.
    const size_t old = std::min(static_cast<size_t>(committed), versions.size() - 1);
    const size_t next = std::min(old + 1, versions.size() - 1);
    if (now == versions[old] || now == versions[next]) continue;
    bool earlier = false;
    // An older version means a reported write was lost; content that matches no version up to the
    // next one counts as corrupt.
    for (size_t i = 0; i < old && !earlier; ++i) earlier = now == versions[i];
    const std::string what = !now ? "missing" : earlier ? "an earlier content" : "content never written";
    problems.push_back((earlier || !now ? "lost: " : "corrupt: ") + file + " holds " + what + " after action " +
                       std::to_string(committed));
  }
  return problems;
}

std::vector<std::string> StartProblems(const fs::path& dataDir) {
  std::vector<std::string> problems;
  fs::create_directories(dataDir);  // as the game does; a kill before the first write left none
  {
    // Captures before the session opens, as the errors of interest come from loading. The block
    // closes the session before the folder is scanned.
    Log::Capture log;
    MetaSession start(dataDir);
    problems = log.Errors();
  }
  for (const auto& e : fs::recursive_directory_iterator(dataDir)) {
    const std::string name = e.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos) problems.push_back("moved aside: " + e.path().string());
    if (name.find(".tmp-") != std::string::npos) problems.push_back("left over: " + e.path().string());
  }
  return problems;
}

}  // namespace lumen::reliability
