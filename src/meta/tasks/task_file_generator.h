#pragma once
// Authoring step that turns a task spreadsheet into an area's catalogue. Runs while the game
// is built (tools/lumenhaus-catalogue), never in the player's game.
#include <filesystem>
#include <string>
#include <vector>

#include "persistence/task.h"
#include "persistence/file_settings.h"

namespace lumen {

struct CsvTable;

class TaskFileGenerator {
 public:
  /// The spreadsheet to read.
  FileSettings loadFileSettings;
  /// The catalogue to write.
  FileSettings saveFileSettings;
  /// The tasks read, appended to by LoadData.
  std::vector<Task> loadedTasks;
  /// The project's data folder; a Resources catalogue goes to "<it>/Resources/Tasks/<fileName>".
  /// Empty: the content folder.
  std::filesystem::path dataFolder;

  /// Reads the sheet and appends its tasks to `loadedTasks`. False, with one error naming the
  /// sheet and row, when it cannot be read or a row is malformed; `loadedTasks` is then untouched.
  bool LoadData();
  /// Writes `loadedTasks` under "task_data" where `saveFileSettings` says. False when nothing
  /// was written.
  bool SaveData();
  /// LoadData, then SaveData if the sheet was read.
  bool Start();

  /// Appends the tasks of `sheet` to `tasks`; false with `error` set on a malformed row, and
  /// `tasks` untouched. `sheetName` prefixes the error.
  static bool ReadSheet(const CsvTable& sheet, const std::string& sheetName, std::vector<Task>& tasks,
                        std::string& error);
};

}  // namespace lumen
