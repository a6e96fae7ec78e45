/*
 * Turns a spreadsheet into catalogue tasks and saves them under one key, with loadedTasks carrying
 * the result from LoadData to SaveData. ReadSheet skips the first row; after that, a row with a
 * description opens a task and also holds its first sub-task, while a row without one adds a
 * sub-task to the task opened last. Tasks collect in a local list that is appended after the whole
 * sheet has passed, so an error leaves the output list as it was.
 */
#include "meta/tasks/task_file_generator.h"

#include <algorithm>
#include <charconv>

#include "persistence/data_keys.h"
#include "platform/core/log.h"
#include "platform/save/csv_reader.h"
#include "platform/save/save_file.h"
#include "platform/save/save_paths.h"

namespace lumen {
namespace fs = std::filesystem;

namespace {

// Zero-based cell positions in a row. Where derives the column letter from them, so a bad kStars
// cell (4) at row index 1 is reported as row 2, column E.
enum Column : size_t {
  kDesc = 0,
  kTaskKey = 1,
  kType = 2,
  kSubTaskKey = 3,
  kStars = 4,
  kEventDesc = 5,
  kGems = 6,
  kOptionsTypes = 7,
  kId = 8,
};

const char* ColumnMeaning(size_t col) {
  switch (col) {
    case kType: return "task type";
    case kStars: return "sub-task stars";
    case kGems: return "sub-task gems";
    case kId: return "sub-task id";
    default: return "cell";
  }
}

// Reports rows and columns as a spreadsheet program shows them: rows from 1, columns A, B, …
std::string Where(const std::string& sheet, size_t row, size_t col) {
  return sheet + ": row " + std::to_string(row + 1) + ", column " + static_cast<char>('A' + col);
}

// Accepts one whole number with spaces or tabs around it: " 12 " gives 12, while "1.5", "+3" and
// values beyond 32 bits fail with `error` filled in.
bool ReadInt(const CsvTable& t, const std::string& sheet, size_t row, size_t col, std::int32_t& out,
             std::string& error) {
  const std::string& cell = t.Cell(row, col);
  auto first = cell.find_first_not_of(" \t");
  auto last = cell.find_last_not_of(" \t");
  // For a blank cell `b` and `e` end up equal, an empty range that from_chars rejects.
  const char* b = first == std::string::npos ? cell.data() + cell.size() : cell.data() + first;
  const char* e = last == std::string::npos ? b : cell.data() + last + 1;
  auto [end, ec] = std::from_chars(b, e, out);
  if (ec == std::errc() && end == e && b != e) return true;
  error = Where(sheet, row, col) + " (" + ColumnMeaning(col) + "): \"" + cell + "\" is not a whole number";
  return false;
}

bool BlankRow(const std::vector<std::string>& row) {
  return std::all_of(row.begin(), row.end(), [](const std::string& c) { return c.empty(); });
}

}  // namespace

bool TaskFileGenerator::ReadSheet(const CsvTable& t, const std::string& sheet, std::vector<Task>& tasks,
                                  std::string& error) {
  if (t.rows.size() <= 1) return true;
  std::vector<Task> read;
  Task* current = nullptr;
  bool gems = false;
  for (size_t row = 1; row < t.rows.size(); ++row) {
    // Spreadsheet programs export trailing empty rows; they hold no sub-task.
    if (BlankRow(t.rows[row])) continue;
    const std::string& desc = t.Cell(row, kDesc);
    if (!desc.empty()) {
      Task task;
      task.desc = desc;
      task.key = t.Cell(row, kTaskKey);
      std::int32_t type = 0;
      if (!ReadInt(t, sheet, row, kType, type, error)) return false;
      // Checked before the cast, so a number without a TaskType never reaches the catalogue.
      if (type < 0 || type > kLastTaskType) {
        error = Where(sheet, row, kType) + " (task type): " + std::to_string(type) + " is not a task type (0 to " +
                std::to_string(kLastTaskType) + ")";
        return false;
      }
      task.type = static_cast<TaskType>(type);
      gems = false;
      // Event text and gem cost are read just for Decor and Single tasks in a sheet that has
      // column G (index 6). The flag also holds for the sub-task rows that follow, so each of
      // those needs a valid gem number too.
      if ((task.type == TaskType::Decor || task.type == TaskType::Single) && t.columns > 6) {
        task.eventDesc = t.Cell(row, kEventDesc);
        gems = true;
      }
      read.push_back(std::move(task));
      // Points into `read`, whose elements may move on push_back, so it is taken again after each
      // new task.
      current = &read.back();
    } else if (!current) {
      error = sheet + ": row " + std::to_string(row + 1) +
              " is a sub-task row before the first task row; start the data with a task row (column A holds its "
              "description)";
      return false;
    }
    std::int32_t stars = 0;
    if (!ReadInt(t, sheet, row, kStars, stars, error)) return false;
    // This form leaves optionsTypes absent; if the sheet has column H, even an empty cell there
    // makes it a present, empty string.
    SubTask sub(t.Cell(row, kSubTaskKey), stars);
    if (gems && !ReadInt(t, sheet, row, kGems, sub.gems, error)) return false;
    if (t.columns > 7) {
      sub.optionsTypes = t.Cell(row, kOptionsTypes);
      if (t.columns > 8 && !ReadInt(t, sheet, row, kId, sub.id, error)) return false;
    }
    current->subTasks.push_back(std::move(sub));
  }
  tasks.insert(tasks.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
  return true;
}

bool TaskFileGenerator::LoadData() {
  SaveSettings settings = loadFileSettings.GetFileSettings();
  std::string error;
  auto sheet = CsvReader::Read(settings, &error);
  if (!sheet || !ReadSheet(*sheet, settings.Resolve().string(), loadedTasks, error)) {
    Log::Error("{}; no catalogue is written", error);
    return false;
  }
  return true;
}

bool TaskFileGenerator::SaveData() {
  const std::string key = DataKeys{}.TaskData_TaskData;
  switch (saveFileSettings.filePath) {
    case FilePath::Resources: {
      fs::path root = dataFolder.empty() ? SavePaths::ContentDir() : dataFolder;
      // This branch builds the path itself instead of calling GetFileSettings, as dataFolder may
      // replace the content folder.
      std::string path = fs::absolute(root).string() + "/Resources/Tasks/" + saveFileSettings.fileName;
      SaveFile file(SaveSettings{SaveLocation::File, path, {}});
      if (!file.Save(key, loadedTasks)) return false;
      Log::Info("File updated at --> {}", path);
      return true;
    }
    case FilePath::PersistentData: {
      SaveFile file(saveFileSettings.GetFileSettings());
      return file.Save(key, loadedTasks);
    }
    case FilePath::StreamingAssets:
      break;
  }
  Log::Error("catalogue \"{}\" not written: its file settings name no writable catalogue location (use Resources "
             "or PersistentData)",
             saveFileSettings.fileName);
  return false;
}

// The && skips SaveData when reading fails, so an existing catalogue is not overwritten.
bool TaskFileGenerator::Start() { return LoadData() && SaveData(); }

}  // namespace lumen
