/*
 * Feeds short texts to CsvReader::Parse and compares the resulting rows, cell by cell, with those
 * expected. One parameterised test runs the table of well-formed inputs, and separate tests cover
 * the table's width, reads outside it and the error for an unclosed quote.
 */
#include "platform/save/csv_reader.h"

#include <gtest/gtest.h>

namespace lumen {
namespace {

using Rows = std::vector<std::vector<std::string>>;

struct CsvCase {
  // Becomes part of the generated test name, so it must be unique and made of letters and digits.
  const char* name;
  std::string text;
  Rows rows;
};

class CsvParse : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvParse, Rows) {
  std::string error;
  auto table = CsvReader::Parse(GetParam().text, &error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->rows, GetParam().rows);
}

// The byte order mark is a literal of its own because a hex escape would swallow the following "a"
// and "b" as digits. A blank line gives a row with one empty cell, whereas empty text gives no
// rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvParse,
    ::testing::Values(
        CsvCase{"Plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"NoFinalLineBreak", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"Crlf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"ByteOrderMark", "\xEF\xBB\xBF" "a,b\n", {{"a", "b"}}},
        CsvCase{"EmptyCells", ",,\n", {{"", "", ""}}},
        CsvCase{"QuotedComma", "\"0,0,1\",x\n", {{"0,0,1", "x"}}},
        CsvCase{"DoubledQuotes", "\"say \"\"hi\"\"\",x\n", {{"say \"hi\"", "x"}}},
        CsvCase{"QuotedLineBreaks", "\"two\r\nlines\",x\ny\n", {{"two\r\nlines", "x"}, {"y"}}},
        CsvCase{"QuotedEmpty", "\"\",x\n", {{"", "x"}}},
        CsvCase{"StrayQuoteKept", "ab\"c,d\n", {{"ab\"c", "d"}}},
        CsvCase{"BlankLine", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        CsvCase{"Nothing", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReader, ColumnsIsTheWidestRowAndShortRowsReadEmpty) {
  auto table = CsvReader::Parse("a,b\nc,d,e,f\ng\n");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->columns, 4u);
  EXPECT_EQ(table->Cell(2, 0), "g");
  // Row 2 exists but has one cell; row 9 does not exist. Both read as empty text.
  EXPECT_EQ(table->Cell(2, 3), "");
  EXPECT_EQ(table->Cell(9, 0), "");
}

TEST(CsvReader, UnclosedQuoteNamesItsRow) {
  std::string error;
  EXPECT_FALSE(CsvReader::Parse("h\nok\n\"never closed,\nmore\n", &error));
  // Rows count from 1, and the row named is the one where the quote opened, although the text runs
  // on for another line.
  EXPECT_NE(error.find("row 3"), std::string::npos) << error;
}

}  // namespace
}  // namespace lumen
