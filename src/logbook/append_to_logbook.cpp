#include "logbook/append_to_logbook.h"

#include <exception>
#include <string>

#include "frame/error_handling.h"
#include "logbook/logbook_file.h"

namespace halverin {

bool AppendNewContacts(Program& p) {
  p.state.error_handling = ErrorHandling::General;
  LogbookState& log = p.state.logbook;
  try {
    log.appended_count = AppendSession(log.SessionTable, log.appended_count, log.SessionCount);
    return true;
  } catch (const Failure& failure) {
    HandleFileFailure(p, failure);
  } catch (const std::exception& error) {
    HandleFileFailure(p, Failure(FailureKind::Other, FailureSource::File, error.what()));
  }
  return false;
}

void AppendToLogbook(Program& p) { AppendNewContacts(p); }

std::string AppendBeforeEnding(LogbookState& log, const std::string& directory) {
  const int count = UnappendedCount(log);
  if (count <= 0) return "";
  try {
    log.appended_count =
        AppendSession(log.SessionTable, log.appended_count, log.SessionCount, directory);
    return "";
  } catch (const std::exception& error) {
    return std::to_string(count) + (count == 1 ? " contact" : " contacts") +
           " not appended to the logbook: " + error.what();
  }
}

}  // namespace halverin
