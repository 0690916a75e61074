// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/logbook_lines.h"

#include <algorithm>
#include <array>

#include "core/record_lines.h"
#include "platform/text_file.h"

namespace halverin {
namespace {

using Field = std::string LogRecord::*;

// RecordLines is asked for as many fields as this array holds, and Logged pairs field i with entry
// i, so reordering it changes how existing files are read.
constexpr std::array<Field, 7> kFileOrder = {
    &LogRecord::callSign, &LogRecord::freqText, &LogRecord::modeName, &LogRecord::date,
    &LogRecord::time,     &LogRecord::rst,      &LogRecord::notes,
};

LoggedLine Logged(RecordLine&& line) {
  LoggedLine logged{line.number, std::move(line.text), {}, line.whole, line.more_fields};
  for (std::size_t i = 0; i < kFileOrder.size(); ++i)
    logged.record.*kFileOrder[i] = std::move(line.fields[i]);
  return logged;
}

// Records and stray marks are both taken from this cut, so their line numbers run over the same
// bytes.
std::string_view Data(std::string_view file) { return file.substr(0, DataEndOf(file)); }

}  // namespace

std::vector<LoggedLine> LogbookLines(std::string_view file) {
  std::vector<LoggedLine> lines;
  for (RecordLine& line : RecordLines(Data(file), static_cast<int>(kFileOrder.size())))
    lines.push_back(Logged(std::move(line)));
  return lines;
}

std::vector<int> StrayMarkLines(std::string_view file) {
  const std::string_view data = Data(file);
  std::vector<int> lines;
  int number = 1;
  for (std::size_t at = 0; at < data.size(); ++at) {
    const char c = data[at];
    // Line numbers only grow, so a look at the last one is enough to list a line once.
    if (c == '\x1A' && (lines.empty() || lines.back() != number)) lines.push_back(number);
    if (c == '\n' || (c == '\r' && data.substr(at + 1, 1) != "\n")) ++number;
  }
  return lines;
}

std::string LeadBeforeLogLines(std::string_view data) { return LineEndBefore(data); }

}  // namespace halverin
