// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halverin {

// Runs short CSV texts through ReadCsv and compares the full list of rows, each with its fields
// and starting line. This printer lets googletest show a mismatch as readable rows.
void PrintTo(const CsvRow& row, std::ostream* os) {
  *os << "line " << row.line << ":";
  for (const std::string& field : row.fields) *os << " [" << field << "]";
}

namespace {

struct CsvCase {
  const char* what;
  std::string text;
  std::vector<CsvRow> rows;
};

TEST(CsvReader, FieldsAndTheLinesTheirRowsStartOn) {
  const CsvCase cases[] = {
      {"plain", "a,b,c\r\n1,2,3\r\n", {{1, {"a", "b", "c"}}, {2, {"1", "2", "3"}}}},
      {"no line end at the end", "a,b\n1,2", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
      {"LF and lone CR line ends",
       "a\nb\rc\r\nd",
       {{1, {"a"}}, {2, {"b"}}, {3, {"c"}}, {4, {"d"}}}},
      {"empty fields", ",,\r\n", {{1, {"", "", ""}}}},
      {"blank lines are no rows", "a\r\n\r\n\nb\r\n", {{1, {"a"}}, {4, {"b"}}}},
      {"quoted comma and doubled quote",
       "\"a,b\",\"say \"\"hi\"\"\"\r\n",
       {{1, {"a,b", "say \"hi\""}}}},
      {"line ends inside quotes belong to the field",
       "\"one\r\ntwo\",x\r\nnext,y\r\n",
       {{1, {"one\r\ntwo", "x"}}, {3, {"next", "y"}}}},
      {"blanks are kept", " a , b \r\n", {{1, {" a ", " b "}}}},
      {"byte order mark dropped", "\xEF\xBB\xBFLocation,Name\r\n", {{1, {"Location", "Name"}}}},
      {"unclosed quote runs to the end", "a,\"b\r\nc", {{1, {"a", "b\r\nc"}}}},
      {"nothing", "", {}},
  };
  for (const CsvCase& c : cases) EXPECT_EQ(ReadCsv(c.text), c.rows) << c.what;
}

}  // namespace
}  // namespace halverin
