// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logbook file "logbook.lgb": one line of seven fields per contact,
// oldest first, CR LF after every line. The program appends to it and reads
// it, never rewrites it.
#include <cstddef>
#include <string>

#include "core/log_record.h"
#include "platform/text_file.h"

namespace halverin {

// A logbook grows by appending for as long as the station is on the air;
// every reader takes it whole, up to this size.
constexpr std::size_t kLogbookReadLimit = std::size_t{64} << 20;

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

// Reads the file whole (a larger one than kLogbookReadLimit is refused),
// then empties the table and fills it from slot 0 with the records read line
// by line, never past the last slot but one, so the end mark stays; records
// after the 200th are not read. The file is closed again at once. A file
// that cannot be read leaves the table as it was. Gives the number of
// records read.
int LoadLogbook(LogTable& table, const std::string& directory = ".");

}  // namespace halverin
