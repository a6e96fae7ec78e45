// lumenhaus-catalogue SHEET.csv --out FILE: turns an area's task sheet into its catalogue.
// The build runs it for every content/catalogues/*.csv, so shipped catalogues always come
// from their sheets.
#include <CLI/CLI.hpp>

#include <filesystem>

#include "catalogue/sheet_check.h"
#include "meta/tasks/task_file_generator.h"
#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/save/csv_reader.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace lumen;
  CLI::App app{"Turns a task sheet (comma-separated) into an area's task catalogue."};
  std::string sheet;
  std::string out;
  app.add_option("sheet", sheet, "the task sheet to read")->required()->check(CLI::ExistingFile);
  app.add_option("--out", out, "the catalogue file to write")->required();
  CLI11_PARSE(app, argc, argv);

  // The writer moves an unreadable target aside before it writes; a folder is never a target.
  std::error_code ec;
  if (fs::is_directory(out, ec)) {
    Log::Error("{}: --out names a folder; name the catalogue file to write", out);
    return 1;
  }
  auto text = ReadFile(sheet);
  if (!text) {
    Log::Error("{}: cannot be read; no catalogue is written", sheet);
    return 1;
  }
  std::string error;
  if (auto fault = catalogue::CheckSheetText(*text)) {
    Log::Error("{}: {}; no catalogue is written", sheet, *fault);
    return 1;
  }
  auto table = CsvReader::Parse(*text, &error);
  std::vector<std::string> warnings;
  if (!table || !catalogue::TrimKeys(*table, warnings, error)) {
    Log::Error("{}: {}; no catalogue is written", sheet, error);
    return 1;
  }
  for (const auto& w : warnings) Log::Info("warning: {}: {}", sheet, w);

  // Absolute names are taken as they stand by the persistent-data location, so the generator
  // writes exactly the file named here.
  TaskFileGenerator generator;
  if (!TaskFileGenerator::ReadSheet(*table, sheet, generator.loadedTasks, error)) {
    Log::Error("{}; no catalogue is written", error);
    return 1;
  }
  generator.saveFileSettings = {fs::absolute(out).string(), FilePath::PersistentData};
  if (!generator.SaveData()) return 1;
  Log::Info("{}: {} tasks written to {}", sheet, generator.loadedTasks.size(), out);
  return 0;
}
