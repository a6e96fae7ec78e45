#pragma once
// A player's walk through the real game: each test starts on a fresh data folder, may seed it
// as an existing player's (preferences, records, local settings, the remote-configuration
// server's answer), then plays driver scripts against `lumenhaus --headless` on simulated time,
// one process per start of the app, and reads what the game left on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"
#include "support/game_process.h"

namespace lumen::testing {

class Flow : public ::testing::Test {
 public:
  /// The shipped catalogue of `area` (its task list).
  static nlohmann::json Catalogue(const std::string& area);
  /// The committed solution of level `level` (content/levels/solutions), as a script.
  static std::string Solution(int level);

 protected:
  Flow();
  ~Flow() override;
  void SetUp() override;

  /// Starts the game on the data folder with `script`; its exit code. What it printed is in
  /// `output`, the driver's messages in `errors`, this run's log lines in `log`.
  int Play(const std::string& script);
  /// Plays `script` and fails the test unless every step and expectation held.
  void Walk(const std::string& script);
  /// What the last run printed and the end of its log, for a failure message.
  std::string Report() const;
  /// The script file `name` holds `text`; its path.
  std::filesystem::path Script(const std::string& name, const std::string& text) const;
  /// The run of a script as Play starts it (for a caller that follows or stops the process).
  GameRun RunOf(const std::filesystem::path& script) const;

  /// The preference store of the data folder, for seeding and reading between runs.
  PrefsStore Prefs() const { return PrefsStore::Open(data / "prefs.json"); }
  /// Local settings `file` (as in content/settings), merged key by key over the shipped ones.
  void Setting(const std::string& file, const nlohmann::json& values) const;
  /// What the remote-configuration server answers from now on.
  void Server(const nlohmann::json& values) const;
  /// The record file saves/`file` as stored (an empty object when absent or unreadable).
  nlohmann::json Record(const std::string& file) const;
  /// The values of record `file` (its "values" object).
  nlohmann::json Values(const std::string& file) const { return Record(file).value("values", nlohmann::json::object()); }
  /// Writes record `file` with `values` as the game stores it.
  void WriteRecord(const std::string& file, const nlohmann::json& values) const;

  /// A returning player: privacy accepted, the opening story, help and interface tutorial seen,
  /// the bedroom open, on level `level` with `stars` and `gems`.
  void SeedPlayer(int level, int stars, int gems = 0) const;
  /// Records every task of `area` but those in `open` as done (free looks: 1, or -1 for the kinds
  /// without a look), as the game writes them.
  void SeedDone(const std::string& area, const std::vector<std::string>& open = {}) const;

  std::filesystem::path root;  // this test's folder: the data folder, scripts, outputs
  std::filesystem::path data;
  std::string now = "2026-11-01T10:00:00";  // the clock each start begins at
  std::string output, errors, log;
  int runs = 0;
};

/// The steps from a start to the house for a player who has accepted the privacy notice: Play
/// on the main menu, then the house scene with its interface up.
inline constexpr const char* kIntoTheHouse = R"(# the main menu is up; Play goes to the house
wait-until tappable @ViewMainMenu.playButton 10
tap @ViewMainMenu.playButton
wait-until scene Meta 20
wait-until tappable /MetaUI/UICanvas/BottomPanel/PlayHolder/PlayBtn 20
wait-until tappable /MetaUI/UICanvas/BottomPanel/TaskBookHolder/TaskBookBtn 20
)";
/// The task list's first row, a decoration: the look `option` chosen and saved.
inline std::string DecorateFirstRow(int option) {
  const std::string look = "/MetaUI/UICanvas/DecorOptionPanel/OptionsHolder/Options/Option" + std::to_string(option);
  return "tap /MetaUI/UICanvas/BottomPanel/TaskBookHolder/TaskBookBtn\n"
         "wait-until tappable /MetaUI/UICanvas/TaskPanel/Card/List/Content/NormalItem/Action 600\n"
         "tap /MetaUI/UICanvas/TaskPanel/Card/List/Content/NormalItem/Action\n"
         "wait-until tappable " + look + " 600\ntap " + look + "\n"
         "wait-until tappable /MetaUI/UICanvas/DecorOptionPanel/SaveHolder/SaveButton 10\n"
         "tap /MetaUI/UICanvas/DecorOptionPanel/SaveHolder/SaveButton\n";
}
/// Seconds of game time to wait for what streams in from the asset worker (rows, looks): the
/// worker's pace is the machine's, not the game clock's.
inline constexpr const char* kStreamed = "600";
/// The house's Play: the level on the counter, from its first playable frame.
inline constexpr const char* kPlayFromTheHouse = R"(tap /MetaUI/UICanvas/BottomPanel/PlayHolder/PlayBtn
wait-until field @ViewGamePlay.isVisible true 20
wait-until field @ViewLoading.isVisible false 20
)";

}  // namespace lumen::testing
