// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/record_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace halverin {
namespace {

using namespace std::string_literals;
using Fields = std::vector<std::string>;

struct LineCase {
  std::string_view rule;
  std::string data;
  std::vector<Fields> records;  // three fields each
  // The line number expected for each record; left empty, the numbers are not checked.
  std::vector<int> numbers = {};
};

// Keeps only the fields, so that the records can be compared with plain lists.
std::vector<Fields> FieldsOf(const std::vector<RecordLine>& lines) {
  std::vector<Fields> fields;
  for (const RecordLine& line : lines) fields.push_back(line.fields);
  return fields;
}

TEST(RecordLines, OneRecordPerLine) {
  const LineCase cases[] = {
      {"commas separate", "a,b,c", {{"a", "b", "c"}}},
      {"blanks around fields dropped", "  a  , b ,  c  ", {{"a", "b", "c"}}},
      {"one blank reads as empty", "0, ,05", {{"0", "", "05"}}},
      {"CR LF, LF and CR each end a line",
       "a\r\nb\nc\rd",
       {{"a", "", ""}, {"b", "", ""}, {"c", "", ""}, {"d", "", ""}},
       {1, 2, 3, 4}},
      {"a short line leaves the rest empty", "a,b\r\nc,d,e\r\n", {{"a", "b", ""}, {"c", "d", "e"}}},
      {"the last field takes the rest of the line", "a,b,c,d, e ", {{"a", "b", "c,d, e"}}},
      {"empty lines are no records", "a\r\n\r\n\n\rb", {{"a", "", ""}, {"b", "", ""}}, {1, 5}},
      {"CR CR LF is an empty line between",
       "a\r\r\nb\r\r\n",
       {{"a", "", ""}, {"b", "", ""}},
       {1, 3}},
      {"lines of blanks and NULs are no records",
       "a\r\n   \r\n\0 \0\r\nb"s,
       {{"a", "", ""}, {"b", "", ""}},
       {1, 4}},
      {"NUL and 1Ah bytes count for nothing",
       "a\0b,\x1A"
       "c\r\n"s,
       {{"ab", "c", ""}}},
      {"a quoted field keeps commas and blanks", "\" a,b \",c,d", {{" a,b ", "c", "d"}}},
      {"text after a closing quote starts the next field", "\"a\"b,c", {{"a", "b", "c"}}},
      {"blanks after a closing quote skipped", "\"a\"  ,b", {{"a", "b", ""}}},
      {"a quote never closed on its line is a character",
       "\"a,b\r\nc\"",
       {{"\"a", "b", ""}, {"c\"", "", ""}}},
      {"a quote inside a field is kept", "a\"b,c", {{"a\"b", "c", ""}}},
      {"a last field that is one quoted text loses its quotes",
       "a,b,\" c, d \"",
       {{"a", "b", " c, d "}}},
      {"a last field opened by a quote keeps it",
       "a,b,\"QSL\" via bureau",
       {{"a", "b", "\"QSL\" via bureau"}}},
      {"a byte-order mark at the start is skipped",
       "\xEF\xBB\xBF"
       "a,b\r\n",
       {{"a", "b", ""}}},
      {"a byte-order mark alone is nothing", "\xEF\xBB\xBF", {}},
      {"a trailing comma gives an empty last field", "a,b,", {{"a", "b", ""}}},
      {"nothing", "", {}},
  };
  for (const LineCase& c : cases) {
    // The 3 must match the number of fields in the expected records: short lines are filled up to
    // it, and the third field takes whatever is left of the line.
    const std::vector<RecordLine> lines = RecordLines(c.data, 3);
    EXPECT_EQ(FieldsOf(lines), c.records) << c.rule;
    if (c.numbers.empty()) continue;
    std::vector<int> numbers;
    for (const RecordLine& line : lines) numbers.push_back(line.number);
    EXPECT_EQ(numbers, c.numbers) << c.rule;
  }
}

TEST(RecordLines, HowMuchOfTheLineWasThere) {
  const struct {
    std::string_view data;
    // Counts the fields the line really had, before it was filled up. A trailing comma adds an
    // empty one, so "a," holds 2 and "a,b," holds 3 and is whole.
    int held;
    // more_fields tells of a comma in the last field outside quotes: "a,b,c,d" sets it,
    // "a,b,\"c,d\"" does not.
    bool whole, more_fields;
  } cases[] = {
      {"a", 1, false, false},         {"a,", 2, false, false},         {"a,b", 2, false, false},
      {"a,b,", 3, true, false},       {"a,b,c", 3, true, false},       {"a,b,c,d", 3, true, true},
      {"\"a,b\",c", 2, false, false}, {"a,b,\"c,d\"", 3, true, false}, {"\"a\"b", 2, false, false},
  };
  for (const auto& c : cases) {
    const std::vector<RecordLine> lines = RecordLines(c.data, 3);
    // Stops before lines[0] is used if there is no record.
    ASSERT_EQ(lines.size(), 1u) << c.data;
    EXPECT_EQ(lines[0].held, c.held) << c.data;
    EXPECT_EQ(lines[0].whole, c.whole) << c.data;
    EXPECT_EQ(lines[0].more_fields, c.more_fields) << c.data;
  }
}

TEST(LineEndBefore, OnlyALastLineWithoutItsEndGetsOne) {
  const struct {
    // What has to be written before a new line so that it does not run on from the old text.
    // Blanks after a line end open a new line and need CR LF; NUL bytes, a 1Ah or a byte-order
    // mark alone do not. In "a\0" the a is still unfinished, so it gets one.
    std::string data, lead;
  } cases[] = {
      {"", ""},         {"a\r\n", ""},     {"a\n", ""},          {"a\r", ""},
      {"a", "\r\n"},    {"a,", "\r\n"},    {"a\r\n   ", "\r\n"}, {"a\r\n\0\0"s, ""},
      {"a\0"s, "\r\n"}, {"a\r\n\x1A", ""}, {"\xEF\xBB\xBF", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LineEndBefore(c.data), c.lead) << c.data;
}

}  // namespace
}  // namespace halverin
