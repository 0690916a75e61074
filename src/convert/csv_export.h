// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A memory file as a CHIRP CSV channel list: one row per channel in use.
#include <string>
#include <string_view>

#include "convert/conversion_report.h"

namespace halverin {

struct CsvExport {
  std::string text;
  ConversionReport report;
};

// `memory_file` is the file's data, read by the same rules as the loader
// that sends it to the radio.
CsvExport ExportCsv(std::string_view memory_file, const std::string& source_name);

}  // namespace halverin
