// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/logbook_file.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "core/field_writer.h"
#include "logbook/logbook_lines.h"

namespace halverin {

// Turns session contacts into lines of the logbook file and reads such a file back into a table.
// An append goes from LinesOfSession, which builds each line with LogbookLine, to AppendToFile,
// and returns a slot that can serve as the next `first`. A load takes its lines from
// ReadLogbookFile and keeps those with a call sign.
std::string LogbookPath(const std::string& directory) {
  return (std::filesystem::path(directory.empty() ? "." : directory) / "logbook.lgb").string();
}

std::string LogbookLine(const LogRecord& record) {
  const std::string* const fields[] = {&record.callSign, &record.freqText, &record.modeName,
                                       &record.date,     &record.time,     &record.rst,
                                       &record.notes};
  std::string line;
  for (const std::string* field : fields) {
    // Compares addresses, not texts, so a field equal to the call sign still gets its comma.
    if (field != fields[0]) line += ',';
    line += FieldAsWritten(*field);
  }
  return line + "\r\n";
}

SessionLines LinesOfSession(const LogTable& session, int first, int session_count) {
  SessionLines lines;
  const int entries = std::clamp(session_count, 0, kLogSlots);
  // Clamped before any slot is indexed: `first` 5 with a count of 3 gives `next` 3 and no text.
  lines.next = std::clamp(first, 0, entries);
  for (; lines.next < entries && !session[lines.next].callSign.empty(); ++lines.next)
    lines.text += LogbookLine(session[lines.next]);
  return lines;
}

void AppendLogLines(const std::string& path, const std::string& lines, const AppendSeam& seam) {
  AppendToFile(path, lines, LeadBeforeLogLines, seam);
}

int AppendSession(const LogTable& session, int first, int session_count,
                  const std::string& directory) {
  const SessionLines lines = LinesOfSession(session, first, session_count);
  AppendLogLines(LogbookPath(directory), lines.text);
  return lines.next;
}

LogbookLoad LoadLogbook(LogTable& table, const std::string& directory) {
  LogTable read;
  LogbookLoad load;
  ReadLogbookFile(LogbookPath(directory), [&read, &load](LoggedLine& line) {
    if (line.record.callSign.empty()) return;
    if (load.listed < kMaxContacts) {
      read[load.listed++] = std::move(line.record);
    } else {
      ++load.beyond;
    }
  });
  // Replaced only after the whole read, so an exception on the way leaves the caller's table
  // untouched.
  table = std::move(read);
  return load;
}

}  // namespace halverin
