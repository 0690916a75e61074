// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logbook read line by line: one contact per line, as the program writes
// them. The listing, the conversions and the append all read the file
// through here, so they agree on every record and on where the data end.
#include <string>
#include <string_view>
#include <vector>

#include "core/log_record.h"

namespace halverin {

struct LoggedLine {
  int number = 0;            // counted from 1, every line end (CR LF, CR or LF) counting
  std::string text;          // the line without its end
  LogRecord record;          // its fields; those the line lacks are empty
  bool whole = true;         // all seven fields were there
  bool more_fields = false;  // the notes hold commas that began more fields
};

// The contacts of a logbook file's bytes, `file` being all of them: the
// lines that hold anything but blanks, up to the end of the data. The data
// end at a byte 1Ah within the file's last 128 bytes (where appending
// starts), else at the file's end; a 1Ah before that is a stray byte that
// counts for nothing. Commas past the seventh field belong to the notes.
std::vector<LoggedLine> LogbookLines(std::string_view file);

// The lines (numbered as above) that hold a stray 1Ah byte.
std::vector<int> StrayMarkLines(std::string_view file);

// What an append writes before new lines behind `data`, the file's bytes
// before the point where appending starts: a line end when the last line
// has none, so the new lines read as lines of their own.
std::string LeadBeforeLogLines(std::string_view data);

}  // namespace halverin
