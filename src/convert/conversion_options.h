// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command lines of the conversions, which the program runs instead of
// the radio display when the first argument names one:
//   --export-adif [LOGBOOK] [-o FILE] [--format adi|adx] [--my-call CALL] [--log-zone ZONE]
//   --export-csv NAME.str [-o FILE]
//   --import-csv FILE.csv NAME.str [--force]
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halverin {

enum class ConversionMode { ExportAdif, ExportCsv, ImportCsv };

struct ConversionOptions {
  ConversionMode mode = ConversionMode::ExportAdif;
  std::string input;   // the logbook, the memory file or the CSV file
  std::string output;  // -o FILE, or the memory file built; empty: standard output
  std::string my_call;
  std::optional<std::string> log_zone;
  std::optional<std::string> format;  // --format: "adi" or "adx"
  bool force = false;
};

struct ParsedConversion {
  ConversionOptions options;
  std::string error;  // empty when the command line was good
};

bool IsConversionMode(std::string_view first_argument);

// `args` without the program name, the mode first.
ParsedConversion ParseConversion(const std::vector<std::string>& args);

}  // namespace halverin
