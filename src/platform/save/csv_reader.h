#pragma once
// Comma-separated spreadsheet text: quoted cells may hold commas, doubled quotes and line
// breaks; CRLF and LF line ends and a UTF-8 byte-order mark are accepted.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/save/save_settings.h"

namespace lumen {

struct CsvTable {
  std::vector<std::vector<std::string>> rows;
  /// The width of the widest row; shorter rows read as empty beyond their end.
  size_t columns = 0;

  /// Row `row`, column `col` (both from 0); empty text outside the row.
  const std::string& Cell(size_t row, size_t col) const;
};

class CsvReader {
 public:
  /// Parses `text`; nullopt and `error` set (naming the row, counted from 1) when a quoted
  /// cell is never closed.
  static std::optional<CsvTable> Parse(std::string_view text, std::string* error = nullptr);
  /// Reads and parses the file the settings name; nullopt and `error` set when it is missing,
  /// unreadable or malformed.
  static std::optional<CsvTable> Read(const SaveSettings& settings, std::string* error = nullptr);
};

}  // namespace lumen
