// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Comma-separated values as spreadsheets and CHIRP write them (RFC 4180):
// quoted fields may hold commas, doubled quotes and line ends; lines end in
// CR LF, LF or CR; a UTF-8 byte order mark at the start is dropped.
#include <string>
#include <string_view>
#include <vector>

namespace halverin {

struct CsvRow {
  int line = 0;  // where the row starts, counted from 1
  std::vector<std::string> fields;
  bool operator==(const CsvRow&) const = default;
};

// Every row that holds anything; a blank line is no row.
std::vector<CsvRow> ReadCsv(std::string_view text);

}  // namespace halverin
