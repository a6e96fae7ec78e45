// The sheet reader and the catalogue generator: a sheet the checks accept always becomes a
// catalogue that can be written as JSON.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "catalogue/sheet_check.h"
#include "fuzz_input.h"
#include "meta/tasks/task_file_generator.h"
#include "platform/save/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lumen;
  const std::string text = fuzz::Text(data, size);
  std::string error;
  auto table = CsvReader::Parse(text, &error);
  if (!table) return 0;
  const bool clean = !catalogue::CheckSheetText(text);
  std::vector<std::string> warnings;
  if (!catalogue::TrimKeys(*table, warnings, error)) return 0;
  std::vector<Task> tasks;
  if (!TaskFileGenerator::ReadSheet(*table, "sheet.csv", tasks, error)) return 0;
  if (clean) nlohmann::json(tasks).dump();  // throws, and so fails, on text that is not UTF-8
  return 0;
}
