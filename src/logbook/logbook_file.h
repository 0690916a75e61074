// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logbook file "logbook.lgb": one line of seven fields per contact,
// oldest first, CR LF after every line. The program appends to it and reads
// it, never rewrites it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/log_record.h"
#include "platform/text_file.h"

namespace halverin {

// The file in `directory`: the current directory for the program, a
// scratch directory for tests.
std::string LogbookPath(const std::string& directory = ".");

// One contact as its line of the file, CR LF included.
std::string LogbookLine(const LogRecord& record);

// The lines of the session's entries from slot `first` up to the first
// empty call sign (below `session_count`), and the slot after the last one.
struct SessionLines {
  std::string text;
  int next = 0;
};
SessionLines LinesOfSession(const LogTable& session, int first, int session_count);

// Appends `lines` (whole logbook lines) to the logbook file at `path` in
// one write behind the data, a line end first when the last line has none;
// creates the file when it is missing. A failure leaves the file as it was.
void AppendLogLines(const std::string& path, const std::string& lines, const AppendSeam& seam = {});

// Appends the session's entries from slot `first` up to the first empty call
// sign (below `session_count`) to the logbook in `directory`. Gives the slot
// after the last one appended.
int AppendSession(const LogTable& session, int first, int session_count,
                  const std::string& directory = ".");

// What a load of the logbook found: the contacts put in the table, and
// those after them that the table has no room for.
struct LogbookLoad {
  int listed = 0;
  std::int64_t beyond = 0;
};

// Reads the file once from start to end, keeping no more of it than the
// table holds: the contacts (lines with a call sign; one without is no
// contact to list) go into the table from slot 0, never past the last slot
// but one, so the end mark stays; those after the 200th are counted. The
// table is emptied first, the file closed again at once. A file that cannot
// be read, or fails part way, leaves the table as it was.
LogbookLoad LoadLogbook(LogTable& table, const std::string& directory = ".");

}  // namespace halverin
