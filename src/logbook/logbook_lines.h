// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logbook read line by line: one contact per line, as the program writes
// them. The listing, the conversions and the append all read the file
// through here, so they agree on every record and on where the data end.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/log_record.h"
#include "core/record_lines.h"
#include "platform/text_file.h"

namespace halverin {

struct LoggedLine {
  int number = 0;            // counted from 1, every line end (CR LF, CR or LF) counting
  std::string text;          // the line without its end
  LogRecord record;          // its fields; those the line lacks are empty
  bool whole = true;         // all seven fields were there
  bool more_fields = false;  // the notes hold commas that began more fields
  std::size_t cut = 0;       // bytes past kRecordLineLimit, read no further
};

using EachLoggedLine = std::function<void(LoggedLine&)>;
using EachStrayMark = RecordLineReader::EachStray;

// The contacts of a logbook's bytes handed over piece by piece: the lines
// that hold anything but blanks and tabs, each as soon as it is complete.
// A 1Ah ends the data only where nothing but filler follows it (there
// appending starts, when it lies among the file's last 128 bytes); one that
// more data follow is a stray byte that counts for nothing, and its line
// goes to `stray`. Commas past the seventh field belong to the notes.
class LogbookReader {
 public:
  explicit LogbookReader(EachLoggedLine each, EachStrayMark stray = {});
  void Feed(std::string_view bytes) { lines_.Feed(bytes); }
  void Finish() { lines_.Finish(); }

 private:
  RecordLineReader lines_;
};

// The logbook file at `path` read through a LogbookReader, in pieces; or a
// logbook file opened already.
void ReadLogbookFile(const std::string& path, const EachLoggedLine& each,
                     const EachStrayMark& stray = {});
void ReadLogbookFile(FilePieces& file, const EachLoggedLine& each, const EachStrayMark& stray = {});

// All contacts of a logbook's bytes at once.
std::vector<LoggedLine> LogbookLines(std::string_view file);

// What an append writes before new lines behind `data`, the file's bytes
// before the point where appending starts: a line end when the last line
// has none, so the new lines read as lines of their own.
std::string LeadBeforeLogLines(std::string_view data);

}  // namespace halverin
