/*
 * Checks two steps in the reading of a catalogue sheet: the check of its raw text, and the
 * trimming of keys in the parsed table. Both name the offending cell as a spreadsheet shows it,
 * with rows counted from 1, header included, and columns in letters. Bad text or a colliding key
 * is refused with a message, while blanks that can be trimmed without a collision lead to a
 * warning.
 */
#include <gtest/gtest.h>

#include "catalogue/sheet_check.h"
#include "platform/save/csv_reader.h"

namespace lumen::catalogue {
namespace {

TEST(CatalogueSheet, ColumnsAreNamedAsASpreadsheetShowsThem) {
  // The letters have no zero digit: the 26 one-letter names take 0 to 25 and the 676 two-letter
  // names take 26 to 701, so 702 is the first with three letters.
  const std::vector<std::pair<size_t, const char*>> cases = {{0, "A"}, {1, "B"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {701, "ZZ"}, {702, "AAA"}};
  for (auto [col, name] : cases) EXPECT_EQ(ColumnName(col), name) << col;
}

struct TextCase {
  const char* name;
  std::string text;
  const char* fault;  // null: the text is fine
};

TEST(CatalogueSheet, TextThatWouldReadWronglyIsRefusedWithRowAndColumn) {
  // A broken sequence is reported by its first byte, as with 0xe2 cut short. In the last case 26
  // commas put the bad byte in the 27th column, index 26, which is AA.
  const std::vector<TextCase> cases = {
      {"plain", "a,b,c\nd,e,f\n", nullptr},
      {"quoted commas and doubled quotes", "a,\"b,\"\"c\"\"\",d\r\ne,f", nullptr},
      {"byte-order mark and accents", "\xEF\xBB\xBFTask,caf\xC3\xA9,\xE2\x82\xAC,\xF0\x9F\x8E\x81\n", nullptr},
      {"empty quoted cell", "a,\"\",c\n", nullptr},
      {"latin-1 byte", "a,b\nc,caf\xE9\n", "row 2, column B: byte 0xe9 is not UTF-8"},
      {"lone continuation byte", "\x80", "row 1, column A: byte 0x80 is not UTF-8"},
      {"overlong slash", "a,\xC0\xAF", "row 1, column B: byte 0xc0 is not UTF-8"},
      {"surrogate", "\xED\xA0\x80", "row 1, column A: byte 0xed is not UTF-8"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "row 1, column A: byte 0xf4 is not UTF-8"},
      {"cut short at the end", "a,\xE2\x82", "row 1, column B: byte 0xe2 is not UTF-8"},
      {"text after the closing quote", "a,\"b\"c,d", "row 1, column B: text after the closing quote"},
      {"quote inside an unquoted cell", "a,b\"c,d", "row 1, column B: a quote inside an unquoted cell"},
      {"quote never closed", "a,b\nc,\"d,e", "row 2, column B: a quoted cell is never closed"},
      {"quote swallowing the next line", "a,\"b,c\nd,e\",f\n", "row 1, column B: a quoted cell runs over a line break"},
      {"column past Z", std::string(26, ',') + "\xFF", "row 1, column AA: byte 0xff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto fault = CheckSheetText(c.text);
    if (!c.fault) {
      EXPECT_FALSE(fault) << *fault;
      continue;
    }
    ASSERT_TRUE(fault);
    // The expected text is a prefix, so a case may leave out the end of the message, as the AA
    // case does.
    EXPECT_EQ(fault->rfind(c.fault, 0), 0u) << *fault;
  }
}

// Parse's result is used unchecked, so the text passed here must be well formed.
CsvTable Sheet(const std::string& text) { return *CsvReader::Parse(text); }
const char* kHeader = "Task,Task key,Type,Sub-task key,Stars\n";

TEST(CatalogueSheet, BlanksAroundKeysAreTrimmedWithAWarning) {
  // Index 1 of the table is row 2 of the sheet. Row 3 has no task cells and still gets its
  // sub-task key trimmed; row 4 uses rug for both keys and draws no warning.
  CsvTable t = Sheet(std::string(kHeader) + "Bed, bed ,1,\tpillow,1\n,,,sheet ,1\nRug,rug,1,rug,1\n");
  std::vector<std::string> warnings;
  std::string error;
  ASSERT_TRUE(TrimKeys(t, warnings, error)) << error;
  EXPECT_EQ(t.Cell(1, 1), "bed");
  EXPECT_EQ(t.Cell(1, 3), "pillow");
  EXPECT_EQ(t.Cell(2, 3), "sheet");
  EXPECT_EQ(t.Cell(1, 0), "Bed");
  const std::vector<std::string> expected = {"row 2, column B: blanks around the key \"bed\" are trimmed",
                                             "row 2, column D: blanks around the key \"pillow\" are trimmed",
                                             "row 3, column D: blanks around the key \"sheet\" are trimmed"};
  EXPECT_EQ(warnings, expected);
}

TEST(CatalogueSheet, ATrimmedKeyThatCollidesIsRefused) {
  struct Case {
    const char* name;
    std::string rows;
    const char* error;
  };
  // The row with the blanks is named first and its twin second, whichever comes earlier in the
  // sheet.
  const std::vector<Case> cases = {
      {"task key after its twin", "Bed,bed,1,a,1\nBed again,bed ,1,b,1\n", "row 3, column B: the key \"bed\" with its blanks trimmed is the key of row 2"},
      {"task key before its twin", "Bed, bed,1,a,1\nBed again,bed,1,b,1\n", "row 2, column B: the key \"bed\" with its blanks trimmed is the key of row 3"},
      {"sub-task keys across tasks", "Bed,bed,1,pillow,1\nRug,rug,1,pillow ,1\n", "row 3, column D: the key \"pillow\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CsvTable t = Sheet(kHeader + c.rows);
    const CsvTable before = t;
    std::vector<std::string> warnings;
    std::string error;
    EXPECT_FALSE(TrimKeys(t, warnings, error));
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    EXPECT_EQ(t.rows, before.rows) << "nothing is trimmed when the sheet is refused";
    EXPECT_TRUE(warnings.empty());
  }
  // A task key equal to a sub-task key is not a collision: they are kept apart.
  CsvTable t = Sheet(std::string(kHeader) + "Bed,bed ,1,bed,1\n");
  std::vector<std::string> warnings;
  std::string error;
  EXPECT_TRUE(TrimKeys(t, warnings, error)) << error;
}

}  // namespace
}  // namespace lumen::catalogue
