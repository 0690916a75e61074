// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A CHIRP CSV channel list (or a spreadsheet with its column names) as the
// memory table of a memory file, channels 0 to 99.
#include <string>
#include <string_view>

#include "convert/conversion_report.h"
#include "core/memory_table.h"

namespace halverin {

struct CsvImport {
  MemoryTable table;
  ConversionReport report;
  int channels = 0;  // the channels the table holds
};

// A file that is no channel list (no header with the Location, Frequency
// and Mode columns) fails (kind Other) and gives no table.
CsvImport ImportCsv(std::string_view csv, const std::string& source_name);

}  // namespace halverin
