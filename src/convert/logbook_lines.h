#pragma once
// The logbook read line by line, for conversions that name the line of a
// bad record: one contact per line as the program writes them, so a line
// with too few fields is reported instead of running into the next one.
#include <string>
#include <string_view>
#include <vector>

#include "core/log_record.h"

namespace halverin {

struct LoggedLine {
  int number = 0;            // counted from 1, every line end (CR LF, CR or LF) counting
  std::string text;          // the line without its end
  LogRecord record;          // its fields, by the file's reading rules
  bool whole = true;         // all seven fields were there
  bool more_fields = false;  // text beyond the seventh field
};

// The lines that hold anything but blanks, up to the end of the data (the
// first byte 1Ah, as for every reader of the file).
std::vector<LoggedLine> LogbookLines(std::string_view data);

}  // namespace halverin
