#pragma once
// Checks a task sheet's text before it is read: a sheet that a reader would take in silently
// but wrongly (cells shifted by a stray quote, bytes that are not UTF-8) is refused with its row
// and column, and blanks around keys are trimmed with a warning.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumen {

struct CsvTable;

namespace catalogue {

/// Column letters as a spreadsheet shows them: 0 → A, 25 → Z, 26 → AA.
std::string ColumnName(size_t col);

/// "row R, column C: what" for the first fault of `text`, or nullopt when the text reads as it
/// looks. Rows count from 1, as a spreadsheet shows them.
std::optional<std::string> CheckSheetText(std::string_view text);

/// Trims blanks around the task keys (column B) and sub-task keys (column D) of the data rows;
/// each trim adds a warning naming row and column. False, with `error` set, when a trimmed key
/// would equal another key of its kind (the sheet then stays as it was).
bool TrimKeys(CsvTable& sheet, std::vector<std::string>& warnings, std::string& error);

}  // namespace catalogue
}  // namespace lumen
