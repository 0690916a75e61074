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

// Small inputs, many of them rows in tables, pin down how bytes become records: where a line ends,
// which lines count as empty, how commas and quotes cut fields, and which line number a record
// carries. RecordLines takes a whole text at once, while RecordLineReader takes it in pieces and
// hands records and stray marks to callbacks; one test holds the two against each other through
// FieldsOf. StrayMarkLines and LineEndBefore are asked about the tail of the data as well. The
// tests share no state.
struct LineCase {
  std::string_view rule;
  // A literal that holds a NUL needs the s suffix: built from a plain literal, the string would
  // end at the first NUL and the row would test less than it shows.
  std::string data;
  std::vector<Fields> records;  // three fields each
  // Left empty, the line numbers are not compared, so a row that means to check them must give
  // them.
  std::vector<int> numbers = {};
};

std::vector<Fields> FieldsOf(const std::vector<RecordLine>& lines) {
  std::vector<Fields> fields;
  for (const RecordLine& line : lines) fields.push_back(line.fields);
  return fields;
}

TEST(RecordLines, OneRecordPerLine) {
  // A literal is broken after \x1A where b or c follows, because a hex escape takes in every hex
  // digit after it. Empty lines are counted too: in "a\r\n\r\n\n\rb" four line ends come before b,
  // so its record is number 5.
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
      {"tabs around fields dropped as blanks are", "\ta \t,\t b\t, \tc\t", {{"a", "b", "c"}}},
      {"a field of a tab reads as empty", "a,\t,c", {{"a", "", "c"}}},
      {"lines of blanks, tabs and NULs are no records",
       "a\r\n\t\r\n \t \r\n\t\0\r\nb"s,
       {{"a", "", ""}, {"b", "", ""}},
       {1, 5}},
      {"records after a 1Ah are read",
       "a\r\n\x1A"
       "b\r\n",
       {{"a", "", ""}, {"b", "", ""}}},
      {"nothing", "", {}},
  };
  for (const LineCase& c : cases) {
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
    // A comma opens the next field even when nothing follows it: "a" holds 1 and "a," holds 2. The
    // comma inside the quotes of "\"a,b\",c" opens none, so that line holds 2.
    int held;
    // In these rows whole goes with held reaching the 3 fields asked for. An unquoted comma in the
    // last field sets more_fields, as in "a,b,c,d"; a quoted one does not.
    bool whole, more_fields;
  } cases[] = {
      {"a", 1, false, false},         {"a,", 2, false, false},         {"a,b", 2, false, false},
      {"a,b,", 3, true, false},       {"a,b,c", 3, true, false},       {"a,b,c,d", 3, true, true},
      {"\"a,b\",c", 2, false, false}, {"a,b,\"c,d\"", 3, true, false}, {"\"a\"b", 2, false, false},
  };
  for (const auto& c : cases) {
    const std::vector<RecordLine> lines = RecordLines(c.data, 3);
    // A wrong count must stop the test here, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u) << c.data;
    EXPECT_EQ(lines[0].held, c.held) << c.data;
    EXPECT_EQ(lines[0].whole, c.whole) << c.data;
    EXPECT_EQ(lines[0].more_fields, c.more_fields) << c.data;
  }
}

// A 1Ah before more data is named by its line; one that only filler
// follows ends the data and is named nowhere.
TEST(StrayMarkLines, A1AhIsStrayWhenMoreDataFollowIt) {
  const struct {
    std::string data;
    std::vector<int> lines;
  } cases[] = {
      {"a\r\n\x1A", {}},
      {"a\r\n\x1A\r\n \t\r\n\0\x1A\x1A  "s, {}},
      {"a\r\n\x1A"
       "b",
       {2}},
      {"a\r\n\x1A\r\n\r\n"
       "b",
       {2}},
      {"a\x1A\x1A"
       "b\x1A",
       {1}},
      {"\x1A\n\x1A\n\x1A"
       "c\n\x1A",
       {1, 2, 3}},
      {"a\x1A \t"
       "b",
       {1}},
  };
  for (const auto& c : cases) EXPECT_EQ(StrayMarkLines(c.data), c.lines) << c.data;
}

// The reader fed a file in pieces of any size reads what it reads from the
// whole: line ends, a byte-order mark and marks split between pieces alike.
TEST(RecordLineReader, PiecesOfAnySizeReadAsTheWhole) {
  const std::string data = "\xEF\xBB\xBF a , b\r\nc\r\r\n\x1A\t\r\nd,\"e,f\",g\rh\n\x1A\r\n";
  const std::vector<RecordLine> whole = RecordLines(data, 3);
  ASSERT_EQ(whole.size(), 4u);
  for (std::size_t piece = 1; piece <= data.size(); ++piece) {
    // Both vectors are declared before the reader because its callbacks hold references to them,
    // and they start empty for each piece size.
    std::vector<RecordLine> read;
    std::vector<int> strays;
    RecordLineReader reader(
        3, [&read](RecordLine& line) { read.push_back(line); },
        [&strays](int line) { strays.push_back(line); });
    for (std::size_t at = 0; at < data.size(); at += piece)
      reader.Feed(std::string_view(data).substr(at, piece));
    reader.Finish();
    EXPECT_EQ(FieldsOf(read), FieldsOf(whole)) << "pieces of " << piece;
    std::vector<int> numbers;
    for (const RecordLine& line : read) numbers.push_back(line.number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 5, 6})) << "pieces of " << piece;
    EXPECT_EQ(strays, std::vector<int>{4}) << "pieces of " << piece;
  }
}

// A line longer than any record is kept up to the limit; the bytes past it
// are counted, and the next line is read as usual.
TEST(RecordLineReader, ALineBeyondTheLimitIsCutAndSaysBy) {
  // With "a," in front this fills the limit exactly, so the "yyy" after it is the 3 bytes cut. The
  // third line, one x shorter, stays a byte under the limit and loses nothing.
  const std::string longest(kRecordLineLimit - 2, 'x');
  const std::vector<RecordLine> lines =
      RecordLines("a," + longest + "yyy\r\nb,c\r\n" + "a," + longest.substr(1) + "\r\n", 2);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].cut, 3u);
  EXPECT_EQ(lines[0].text.size(), kRecordLineLimit);
  EXPECT_EQ(lines[0].fields[1], longest);
  EXPECT_EQ(lines[1].fields, (Fields{"b", "c"}));
  EXPECT_EQ(lines[1].cut, 0u);
  EXPECT_EQ(lines[2].cut, 0u);
}

TEST(LineEndBefore, OnlyALastLineWithoutItsEndGetsOne) {
  const struct {
    // Blanks after the last line end count as a begun line and NULs do not, but a NUL after "a"
    // leaves that line still open.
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
