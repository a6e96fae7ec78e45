// lumenhaus-catalogue SHEET.csv --out FILE: turns an area's task sheet into its catalogue.
// The build runs it for every content/catalogues/*.csv, so shipped catalogues always come
// from their sheets.
#include <CLI/CLI.hpp>

#include <filesystem>

#include "meta/tasks/task_file_generator.h"
#include "platform/core/log.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  CLI::App app{"Turns a task sheet (comma-separated) into an area's task catalogue."};
  std::string sheet;
  std::string out;
  app.add_option("sheet", sheet, "the task sheet to read")->required()->check(CLI::ExistingFile);
  app.add_option("--out", out, "the catalogue file to write")->required();
  CLI11_PARSE(app, argc, argv);

  // Absolute names are taken as they stand by the persistent-data location, so the generator
  // reads and writes exactly the files named here.
  lumen::TaskFileGenerator generator;
  generator.loadFileSettings = {fs::absolute(sheet).string(), lumen::FilePath::PersistentData};
  generator.saveFileSettings = {fs::absolute(out).string(), lumen::FilePath::PersistentData};
  if (!generator.LoadData()) return 1;
  if (!generator.SaveData()) return 1;
  lumen::Log::Info("{}: {} tasks written to {}", sheet, generator.loadedTasks.size(), out);
  return 0;
}
