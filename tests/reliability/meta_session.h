#pragma once
// A scripted meta-game session over the real record components and the preference store, used
// to crash the game at every write and at random moments. Each action is one player action (a
// level won, a task step, a festive look, a purchase, ...) committed as one, however many files
// it changes, so after a crash and a start every file holds the content it had before the action
// in flight, or every file the content after it.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "persistence/assigned_task_data.h"
#include "persistence/decor_data.h"
#include "persistence/game_data.h"
#include "persistence/gift_data.h"
#include "platform/prefs/prefs.h"

namespace lumen::reliability {

/// Actions in one round of the session.
inline constexpr int kActionsPerRound = 7;

/// The files the session writes, relative to the data dir.
const std::vector<std::string>& SessionFiles();

class MetaSession {
 public:
  /// Opens the preference store and the records in `dataDir`, as the game does at start.
  explicit MetaSession(const std::filesystem::path& dataDir);
  ~MetaSession();
  MetaSession(const MetaSession&) = delete;
  MetaSession& operator=(const MetaSession&) = delete;

  /// Runs action number `n` (1-based); its one write is done when this returns.
  void Act(int n);

 private:
  PrefsStore prefs_;
  std::unique_ptr<PrefsScope> scope_;
  std::unique_ptr<GameData> game_;
  std::unique_ptr<GiftData> gift_;
  std::unique_ptr<AssignedTaskData> assigned_;
  std::unique_ptr<DecorData> bedroom_, kitchen_;
};

/// Every content each file takes in a session of `actions` actions, recorded from a clean run.
class SessionHistory {
 public:
  /// Runs the session in `scratchDir` (emptied first) and records each file after each action.
  SessionHistory(const std::filesystem::path& scratchDir, int actions);

  /// Checks `dataDir` after a crash during action `committed` + 1: every file holds its content
  /// after action `committed` (old) or after `committed` + 1 (new). Returns one line per file
  /// that does not: "corrupt: ..." for content the session never wrote, "lost: ..." for an
  /// earlier content or a missing file.
  std::vector<std::string> Check(const std::filesystem::path& dataDir, int committed) const;
  /// After a start: the files together are the state after action `committed` or after the
  /// next one, never some files of each. Empty when they are.
  std::vector<std::string> CheckWhole(const std::filesystem::path& dataDir, int committed) const;

 private:
  // Per file: the content after each action (empty optional = file absent).
  std::map<std::string, std::vector<std::optional<std::string>>> after_;
};

/// Opens everything as the game does at start and returns every error logged, plus one line for
/// each file moved aside or temporary file left over. Empty = the game starts cleanly.
std::vector<std::string> StartProblems(const std::filesystem::path& dataDir);

/// The player's invariants on disk: the stars spent are the stars of the recorded sub-tasks
/// (levels won add one each), the gems spent those of the festive looks, and no task is both
/// done and still assigned. One line per broken one.
std::vector<std::string> InvariantProblems(const std::filesystem::path& dataDir);

}  // namespace lumen::reliability
