// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/append_to_logbook.h"

#include <exception>
#include <string>

#include "frame/error_handling.h"
#include "logbook/logbook_file.h"
#include "platform/file_errors.h"
#include "platform/state_file.h"

namespace halverin {

// Appends session contacts to the logbook file and records in appended_count how far that got. The
// count is assigned only once AppendSession has returned, so a failure leaves it unchanged and a
// later try begins at the same slot. AppendNewContacts passes failures to HandleFileFailure, while
// AppendBeforeEnding returns them as text and tries a second file first.
bool AppendNewContacts(Program& p) {
  p.state.error_handling = ErrorHandling::General;
  LogbookState& log = p.state.logbook;
  try {
    log.appended_count = AppendSession(log.SessionTable, log.appended_count, log.SessionCount);
    return true;
  } catch (const Failure& failure) {
    HandleFileFailure(p, failure);
  } catch (const std::exception& error) {
    // Wrapped as a Failure so that errors of other types reach the same handler.
    HandleFileFailure(p, Failure(FailureKind::Other, FailureSource::File, error.what()));
  }
  return false;
}

void AppendToLogbook(Program& p) { AppendNewContacts(p); }

namespace {

std::string Count(int count) {
  return std::to_string(count) + (count == 1 ? " contact" : " contacts");
}

// Where the contacts went when the logbook would not take them.
std::string KeptElsewhere(const std::string& lines, const std::optional<std::string>& unsaved) {
  const std::string as_text = "; here they are, as logbook lines:\n" + lines;
  if (!unsaved) return "; no directory to keep them in (neither XDG_STATE_HOME nor HOME)" + as_text;
  try {
    // A non-zero result is thrown inside the try, so a missing directory and a failed append share
    // one report that still carries the contacts.
    if (const int error = MakeParentDirectories(*unsaved))
      throw FileFailure(error, FileStep::Other, "cannot create the directory of", *unsaved);
    AppendLogLines(*unsaved, lines);
    return "; they were added to " + *unsaved;
  } catch (const std::exception& error) {
    return "; nor could they be kept: " + std::string(error.what()) + as_text;
  }
}

}  // namespace

std::string AppendBeforeEnding(LogbookState& log, const std::string& directory,
                               const std::optional<std::string>& unsaved) {
  const int count = UnappendedCount(log);
  if (count <= 0) return "";
  try {
    log.appended_count =
        AppendSession(log.SessionTable, log.appended_count, log.SessionCount, directory);
    return "";
  } catch (const std::exception& error) {
    // appended_count still has its old value here, so these are the lines that failed: with 3 of 5
    // appended, slots 3 and 4.
    const std::string lines =
        LinesOfSession(log.SessionTable, log.appended_count, log.SessionCount).text;
    return Count(count) + " not appended to the logbook: " + error.what() +
           KeptElsewhere(lines, unsaved);
  }
}

}  // namespace halverin
