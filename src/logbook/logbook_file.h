#pragma once
// The logbook file "logbook.lgb": one line of seven fields per contact,
// oldest first, CR LF after every line. The program appends to it and reads
// it, never rewrites it.
#include <string>

#include "core/field_reader.h"
#include "core/log_record.h"
#include "platform/failure.h"

namespace halverin {

// The file in `directory`: the current directory for the program, a
// scratch directory for tests.
std::string LogbookPath(const std::string& directory = ".");

// Fills the record field by field, in the file's order; false when the data
// end first, the fields read so far filled.
bool ReadLogRecord(FieldReader& file, LogRecord& record);

// One contact as its line of the file, CR LF included.
std::string LogbookLine(const LogRecord& record);

// Appends the session's entries from slot `first` up to the first empty call
// sign (below `session_count`), in one write; creates the file when it is
// missing. Gives the slot after the last one appended. A failure leaves the
// file as it was.
int AppendSession(const LogTable& session, int first, int session_count,
                  const std::string& directory = ".");

// A failure of kind Other, but one after which the table holds what the file
// gave: the records before the cut one are there to be listed.
class LogbookCutShort : public Failure {
 public:
  LogbookCutShort()
      : Failure(FailureKind::Other, FailureSource::File,
                "a logbook record cut short by the end of the file") {}
};

// Reads the file, then empties the table and fills it from slot 0, never
// past the last slot but one, so the end mark stays; records after the
// 200th are not read. Only the file's first kFileReadLimit bytes are read,
// and the file is closed again at once. A file that cannot be read leaves
// the table as it was. A last record cut short by the end of the data keeps
// the fields read, the rest empty, and the load then throws LogbookCutShort.
// Gives the number of records read whole.
int LoadLogbook(LogTable& table, const std::string& directory = ".");

}  // namespace halverin
