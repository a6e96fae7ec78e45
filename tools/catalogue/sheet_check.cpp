/*
 * Guards the way from a task sheet's raw text to its keys. CheckSheetText scans the text once,
 * before it is parsed, and stops at the first fault; TrimKeys then works on the parsed table. Both
 * name cells through At, which turns zero-based indexes into the row numbers and column letters of
 * a spreadsheet.
 */
#include "catalogue/sheet_check.h"

#include <map>

#include "platform/save/csv_reader.h"

namespace lumen::catalogue {

std::string ColumnName(size_t col) {
  std::string name;
  // Counts in base 26 without a zero digit, hence the minus one at each step. For col 27, n = 28
  // gives 27 % 26 = 1, a B, then n = 27 / 26 = 1 gives an A in front: AB.
  for (size_t n = col + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  return name;
}

namespace {

std::string At(size_t row, size_t col) { return "row " + std::to_string(row + 1) + ", column " + ColumnName(col); }

// Length of the UTF-8 sequence at `s[i]`, or 0 when it is not one (overlong forms, surrogates
// and values past U+10FFFF included).
size_t Utf8Length(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  size_t n = 0;
  unsigned lo = 0x80, hi = 0xBF;  // bounds of the second byte
  // C0 and C1 could only begin overlong forms, so they end in the final else, as do stray
  // continuation bytes.
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c == 0xE0) n = 3, lo = 0xA0;
  else if (c == 0xED) n = 3, hi = 0x9F;
  else if (c >= 0xE1 && c <= 0xEF) n = 3;
  else if (c == 0xF0) n = 4, lo = 0x90;
  else if (c >= 0xF1 && c <= 0xF3) n = 4;
  else if (c == 0xF4) n = 4, hi = 0x8F;
  else return 0;
  // The length test must come first: it keeps b(i + 1) inside the text when a sequence is cut off
  // at the end.
  if (i + n > s.size() || b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (size_t k = 2; k < n; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return n;
}

std::string Hex(unsigned char c) {
  const char* digits = "0123456789abcdef";
  return std::string("0x") + digits[c >> 4] + digits[c & 15];
}

}  // namespace

std::optional<std::string> CheckSheetText(std::string_view text) {
  // Left in, the byte order mark would count as cell text, and a quoted first cell would be
  // refused as a quote inside an unquoted one.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  size_t row = 0, col = 0;
  // Where the open quote began, so that a missing quote is reported there and not where the scan
  // noticed it.
  size_t quoteRow = 0, quoteCol = 0;
  bool quoted = false, afterQuote = false, cellStarted = false;
  for (size_t i = 0; i < text.size();) {
    const size_t n = Utf8Length(text, i);
    if (n == 0) return At(row, col) + ": byte " + Hex(static_cast<unsigned char>(text[i])) + " is not UTF-8; save the sheet as UTF-8";
    const char c = text[i];
    i += n;
    if (quoted) {
      if (c == '"' && i < text.size() && text[i] == '"') {
        ++i;
      } else if (c == '"') {
        quoted = false;
        afterQuote = true;
      } else if (c == '\n' || c == '\r') {
        return At(quoteRow, quoteCol) + ": a quoted cell runs over a line break; is a quote missing?";
      }
      continue;
    }
    if (c == ',' || c == '\n' || c == '\r') {
      afterQuote = cellStarted = false;
      if (c == ',') {
        ++col;
      } else {
        // CR LF is one line end; counting both would put later row numbers out by one.
        if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
        ++row;
        col = 0;
      }
      continue;
    }
    // Blanks count as text here too, so even a space between a closing quote and the comma is
    // refused.
    if (afterQuote) return At(row, col) + ": text after the closing quote; is a quote missing or not doubled?";
    if (c == '"') {
      if (cellStarted) return At(row, col) + ": a quote inside an unquoted cell; quote the whole cell and double the quote";
      quoted = true;
      quoteRow = row;
      quoteCol = col;
    }
    cellStarted = true;
  }
  if (quoted) return At(quoteRow, quoteCol) + ": a quoted cell is never closed";
  return std::nullopt;
}

bool TrimKeys(CsvTable& sheet, std::vector<std::string>& warnings, std::string& error) {
  constexpr size_t kTaskKey = 1, kSubTaskKey = 3, kDesc = 0;
  struct Seen {
    size_t row;
    bool trimmed;
  };
  std::map<std::string, Seen> keys[2];  // task keys, sub-task keys
  std::vector<std::pair<std::string*, std::string>> trims;
  std::vector<std::string> notes;
  for (size_t row = 1; row < sheet.rows.size(); ++row) {
    for (size_t k = 0; k < 2; ++k) {
      const size_t col = k == 0 ? kTaskKey : kSubTaskKey;
      if (k == 0 && sheet.Cell(row, kDesc).empty()) continue;  // only task rows hold a task key
      if (col >= sheet.rows[row].size()) continue;
      std::string& cell = sheet.rows[row][col];
      const auto first = cell.find_first_not_of(" \t");
      const std::string key = first == std::string::npos ? std::string() : cell.substr(first, cell.find_last_not_of(" \t") - first + 1);
      const bool trimmed = key != cell;
      // A cell of blanks alone holds no key: it is left as it is, without a warning.
      if (key.empty()) continue;
      auto [it, fresh] = keys[k].emplace(key, Seen{row, trimmed});
      // Equal keys that needed no trimming pass here; it is a clash when at least one of the two
      // was trimmed. With "a" in row 2 and " a" in row 5, the error points at row 5 and names row
      // 2.
      if (!fresh && (trimmed || it->second.trimmed)) {
        const size_t other = it->second.row;
        error = At(trimmed ? row : other, col) + ": the key \"" + key + "\" with its blanks trimmed is the key of row " +
                std::to_string((trimmed ? other : row) + 1) + "; rename one of them";
        return false;
      }
      if (trimmed) {
        notes.push_back(At(row, col) + ": blanks around the key \"" + key + "\" are trimmed");
        // The pointer stays valid until the trims are applied, because no row or cell is added or
        // removed in between. Writing late is what leaves a refused table unchanged.
        trims.emplace_back(&cell, key);
      }
    }
  }
  for (auto& [cell, key] : trims) *cell = key;
  warnings.insert(warnings.end(), notes.begin(), notes.end());
  return true;
}

}  // namespace lumen::catalogue
