#include "platform/save/csv_reader.h"

#include <algorithm>

#include "platform/core/atomic_file.h"

namespace lumen {

const std::string& CsvTable::Cell(size_t row, size_t col) const {
  static const std::string kEmpty;
  if (row >= rows.size() || col >= rows[row].size()) return kEmpty;
  return rows[row][col];
}

std::optional<CsvTable> CsvReader::Parse(std::string_view text, std::string* error) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  CsvTable table;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;       // inside a quoted cell
  bool rowStarted = false;   // the current row has at least one character
  size_t quoteRow = 0;

  auto endCell = [&] {
    row.push_back(std::move(cell));
    cell.clear();
  };
  auto endRow = [&] {
    endCell();
    table.columns = std::max(table.columns, row.size());
    table.rows.push_back(std::move(row));
    row.clear();
    rowStarted = false;
  };

  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c != '"') {
        cell += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    if (c == '"' && cell.empty()) {
      quoted = true;
      rowStarted = true;
      quoteRow = table.rows.size() + 1;
    } else if (c == ',') {
      endCell();
      rowStarted = true;
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      continue;  // the '\n' ends the row
    } else if (c == '\n' || c == '\r') {
      endRow();
    } else {
      // A stray quote inside an unquoted cell is kept as written, as spreadsheet programs do.
      cell += c;
      rowStarted = true;
    }
  }
  if (quoted) {
    if (error) *error = "row " + std::to_string(quoteRow) + ": a quoted cell is never closed";
    return std::nullopt;
  }
  // The last line may or may not end with a line break.
  if (rowStarted || !cell.empty()) endRow();
  return table;
}

std::optional<CsvTable> CsvReader::Read(const SaveSettings& settings, std::string* error) {
  auto path = settings.Resolve();
  auto text = path.empty() ? std::nullopt : ReadFile(path);
  if (!text) {
    if (error) *error = (path.empty() ? settings.path : path.string()) + ": cannot be read";
    return std::nullopt;
  }
  auto table = Parse(*text, error);
  if (!table && error) *error = path.string() + ": " + *error;
  return table;
}

}  // namespace lumen
