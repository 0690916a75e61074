// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/logbook_lines.h"

#include <array>
#include <utility>

#include "platform/text_file.h"

namespace halverin {
namespace {

using Field = std::string LogRecord::*;

// A field's position here is its column in the file, so the order must match the one LogbookLine
// writes. The size is also the field count given to the line reader.
constexpr std::array<Field, 7> kFileOrder = {
    &LogRecord::callSign, &LogRecord::freqText, &LogRecord::modeName, &LogRecord::date,
    &LogRecord::time,     &LogRecord::rst,      &LogRecord::notes,
};

// Moves the text and the fields out of `line`, so the caller must not use them afterwards.
LoggedLine Logged(RecordLine& line) {
  LoggedLine logged{line.number, std::move(line.text), {}, line.whole, line.more_fields, line.cut};
  for (std::size_t i = 0; i < kFileOrder.size(); ++i)
    logged.record.*kFileOrder[i] = std::move(line.fields[i]);
  return logged;
}

}  // namespace

LogbookReader::LogbookReader(EachLoggedLine each, EachStrayMark stray)
    : lines_(
          static_cast<int>(kFileOrder.size()),
          [each = std::move(each)](RecordLine& line) {
            // A local of this call: `each` may move from it, as LogbookLines does, but must not
            // keep a reference to it.
            LoggedLine logged = Logged(line);
            each(logged);
          },
          std::move(stray)) {}

void ReadLogbookFile(FilePieces& file, const EachLoggedLine& each, const EachStrayMark& stray) {
  LogbookReader reader(each, stray);
  file.ReadAll([&reader](std::string_view piece) { reader.Feed(piece); });
  // Whether nothing but filler follows a 1Ah is known only at the end of the input, so this comes
  // after the last piece.
  reader.Finish();
}

void ReadLogbookFile(const std::string& path, const EachLoggedLine& each,
                     const EachStrayMark& stray) {
  FilePieces file(path);
  ReadLogbookFile(file, each, stray);
}

std::vector<LoggedLine> LogbookLines(std::string_view file) {
  std::vector<LoggedLine> lines;
  LogbookReader reader([&lines](LoggedLine& line) { lines.push_back(std::move(line)); });
  reader.Feed(file);
  reader.Finish();
  return lines;
}

std::string LeadBeforeLogLines(std::string_view data) { return LineEndBefore(data); }

}  // namespace halverin
