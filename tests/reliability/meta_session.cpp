/*
 * Plays a numbered, fully determined sequence of player actions on the real save records and
 * judges a data directory left by an interrupted run. SessionHistory runs the sequence once
 * undisturbed and keeps the bytes of the listed files after each action; Check and CheckWhole
 * compare another directory with those snapshots. StartProblems opens a MetaSession on the
 * directory, so a start's recovery runs before it looks for leftovers. InvariantProblems needs no
 * history: it recomputes what was spent from the saved looks. A session points the process-wide
 * DataPaths at its own directory.
 */
#include "reliability/meta_session.h"
#include "platform/core/data_paths.h"

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/save/save_journal.h"
#include "platform/save/save_paths.h"

#include <nlohmann/json.hpp>

namespace lumen::reliability {
namespace fs = std::filesystem;

namespace {
template <class T>
std::unique_ptr<T> OpenRecord(const std::string& fileName) {
  auto r = std::make_unique<T>();
  r->fileSettings = {fileName, FilePath::PersistentData};
  r->Awake();
  return r;
}

// Cycles through 1 to 5 stars and depends on the round alone, so InvariantProblems can recompute a
// task's cost from its key: round 4 costs 5, round 5 costs 1.
int Price(int round) { return round % 5 + 1; }
constexpr int kFestivePrice = 5;

Task TaskOf(int round) {
  Task t;
  t.key = "task_" + std::to_string(round);
  t.desc = "Task number " + std::to_string(round);
  t.type = TaskType::Decor;
  SubTask s;
  s.key = "sub_" + std::to_string(round);
  s.stars = Price(round);
  s.id = 1;
  t.subTasks.push_back(s);
  return t;
}
}  // namespace

// A file that Act writes must be listed here, or SessionHistory neither records nor compares it.
const std::vector<std::string>& SessionFiles() {
  static const std::vector<std::string> files{"prefs.json",
                                              "saves/game_data.json",
                                              "saves/gift_data.json",
                                              "saves/assigned_task_data.json",
                                              "saves/bedroom_decor_data.json",
                                              "saves/kitchen_decor_data.json",
                                              "store_receipts.json"};
  return files;
}

MetaSession::MetaSession(const fs::path& dataDir) : prefs_(PrefsStore::Open(dataDir / "prefs.json")) {
  DataPaths::Set(DataPaths::Get().WithData(dataDir));
  scope_ = std::make_unique<PrefsScope>(prefs_);
  RemoveStaleTemporaries(dataDir / "store_receipts.json");  // as the store does when it opens
  game_ = OpenRecord<GameData>("game_data.json");
  gift_ = OpenRecord<GiftData>("gift_data.json");
  assigned_ = OpenRecord<AssignedTaskData>("assigned_task_data.json");
  bedroom_ = OpenRecord<DecorData>("bedroom_decor_data.json");
  bedroom_->SetAreaType(AreaType::bedroom);
  kitchen_ = OpenRecord<DecorData>("kitchen_decor_data.json");
  kitchen_->SetAreaType(AreaType::kitchen);
}

// Members go in reverse order of declaration: the records first, then the scope, then the store
// that the scope refers to.
MetaSession::~MetaSession() = default;

// Actions build on one another, so they must run in order from 1. Action 10 gives round 2 and case
// 2: it assigns task_2, whose look later goes to the kitchen because the round is even.
void MetaSession::Act(int n) {
  const int round = (n - 1) / kActionsPerRound + 1;
  const std::string task = "task_" + std::to_string(round);
  DecorData& decor = round % 2 ? *bedroom_ : *kitchen_;
  switch ((n - 1) % kActionsPerRound) {
    case 0:
      game_->SetPlayCount(round);
      break;
    case 1: {  // a level won: a star, coins and the level counter
      // Lives until the case's closing brace, so the star, coins and level are committed together
      // before Act returns.
      SaveTransaction save;
      game_->SetStars(game_->Stars() + 1);
      Prefs::SetString("TotalCoin", std::to_string(int64_t{round} * 25));
      Prefs::SetInt("CurrentLevelPreference", round + 1);
      break;
    }
    case 2:
      assigned_->AddTask(TaskOf(round));
      break;
    case 3: {  // a task step: its stars, the look, the gift bar and the finished task retired
      SaveTransaction save;
      game_->SetStars(game_->Stars() - Price(round));
      // The look is 1, 2 or 3, which leaves 4 to mark a festive one.
      decor.SaveData(task, "sub_" + std::to_string(round), round % 3 + 1, false);
      gift_->SetTaskGiftProgress(round);
      assigned_->RemoveTask(task);
      break;
    }
    case 4: {  // a festive look: its gems and the look
      SaveTransaction save;
      game_->SetGems(game_->Gems() - kFestivePrice);
      // Same task and sub-task keys as the step before: the star count in InvariantProblems holds
      // as long as the two saves leave one record.
      decor.SaveData(task, "sub_" + std::to_string(round), 4, true);
      break;
    }
    case 5: {  // a purchase: the receipt and the offer
      SaveTransaction save;
      nlohmann::json receipts{{"owned", {"offer_" + std::to_string(round)}}};
      WriteFileAtomic(DataPaths::Get().data / "store_receipts.json", receipts.dump());
      Prefs::SetInt("event_offer", round);
      break;
    }
    case 6:
      game_->SetCurrentArea(round % 2 ? AreaType::bedroom : AreaType::kitchen);
      break;
  }
}

SessionHistory::SessionHistory(const fs::path& scratchDir, int actions) {
  fs::remove_all(scratchDir);
  fs::create_directories(scratchDir);
  auto snapshot = [&] {
    for (const auto& f : SessionFiles()) after_[f].push_back(ReadFile(scratchDir / f));
  };
  MetaSession session(scratchDir);
  // Index 0 is the state before any action, so index n is the state after action n.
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
    // Clamped because the last action has no successor: 7 actions give indices 0 to 7, and with 7
    // committed both old and next are 7.
    const size_t old = std::min(static_cast<size_t>(committed), versions.size() - 1);
    const size_t next = std::min(old + 1, versions.size() - 1);
    if (now == versions[old] || now == versions[next]) continue;
    bool earlier = false;
    // Tells a rolled-back file from a damaged one; a missing file counts as lost whatever the
    // history holds.
    for (size_t i = 0; i < old && !earlier; ++i) earlier = now == versions[i];
    const std::string what = !now ? "missing" : earlier ? "an earlier content" : "content never written";
    problems.push_back((earlier || !now ? "lost: " : "corrupt: ") + file + " holds " + what + " after action " +
                       std::to_string(committed));
  }
  return problems;
}

// Stricter than Check, since one index must fit all files. With 3 committed, new prefs.json beside
// an old bedroom file passes Check, as each is valid alone, but here it is torn: the stars are
// paid and the look is absent.
std::vector<std::string> SessionHistory::CheckWhole(const fs::path& dataDir, int committed) const {
  auto allAt = [&](size_t at) {
    for (const auto& [file, versions] : after_)
      if (ReadFile(dataDir / file) != versions[std::min(at, versions.size() - 1)]) return false;
    return true;
  };
  const size_t old = static_cast<size_t>(committed);
  if (allAt(old) || allAt(old + 1)) return {};
  return {"torn: the files after action " + std::to_string(committed) + " mix two actions"};
}

std::vector<std::string> InvariantProblems(const fs::path& dataDir) {
  std::vector<std::string> problems;
  PrefsStore prefs = PrefsStore::Open(dataDir / "prefs.json");
  int starsOfTasks = 0, festiveLooks = 0;
  std::vector<std::string> done;
  for (const char* file : {"saves/bedroom_decor_data.json", "saves/kitchen_decor_data.json"}) {
    const auto text = ReadFile(dataDir / file);
    // An absent file counts as no looks; if stars were already paid for some, the sums below
    // disagree.
    if (!text) continue;
    for (const TaskProgress& p : SaveFile::FromText(*text).Load<std::vector<TaskProgress>>("decor_data")) {
      // The round is read back from the key, "task_12" giving 12, so the key format in TaskOf and
      // Act must keep its number after the first underscore.
      const int round = std::stoi(p.key.substr(p.key.find('_') + 1));
      for (const SubTaskProgress& s : p.subTasks) {
        starsOfTasks += Price(round);
        festiveLooks += s.decor_id == 4;
      }
      done.push_back(p.key);
    }
  }
  const int levelsWon = prefs.GetInt("CurrentLevelPreference", 1) - 1;
  // Stars start at 1000 and each level won adds one. After round 1 the level is 2 and the stars
  // are 1000 + 1 - 2 = 999, so 1000 + 1 - 999 = 2 were spent, which is Price(1).
  const int starsSpent = 1000 + levelsWon - prefs.GetInt("stars", 1000);
  if (starsSpent != starsOfTasks)
    problems.push_back("stars spent " + std::to_string(starsSpent) + " but recorded sub-tasks cost " +
                       std::to_string(starsOfTasks));
  const int gemsSpent = 1000 - prefs.GetInt("gems", 1000);
  if (gemsSpent != festiveLooks * kFestivePrice)
    problems.push_back("gems spent " + std::to_string(gemsSpent) + " for " + std::to_string(festiveLooks) +
                       " festive looks");
  if (const auto text = ReadFile(dataDir / "saves/assigned_task_data.json"))
    for (const Task& t : SaveFile::FromText(*text).Load<std::vector<Task>>("assigned_task_data"))
      if (std::find(done.begin(), done.end(), t.key) != done.end())
        problems.push_back("task " + t.key + " is done and still assigned");
  return problems;
}

std::vector<std::string> StartProblems(const fs::path& dataDir) {
  std::vector<std::string> problems;
  fs::create_directories(dataDir);  // as the game does; a kill before the first write left none
  {
    // The inner block closes the session before the directory is scanned, so the scan sees what
    // the start left behind.
    Log::Capture log;
    MetaSession start(dataDir);
    problems = log.Errors();
  }
  for (const auto& e : fs::recursive_directory_iterator(dataDir)) {
    const std::string name = e.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos) problems.push_back("moved aside: " + e.path().string());
    if (name.find(".tmp-") != std::string::npos) problems.push_back("left over: " + e.path().string());
  }
  if (fs::exists(save_journal::PathIn(dataDir))) problems.push_back("the start left its journal unfinished");
  return problems;
}

}  // namespace lumen::reliability
