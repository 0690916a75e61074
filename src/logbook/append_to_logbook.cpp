#include "logbook/append_to_logbook.h"

#include <exception>

#include "frame/error_handling.h"
#include "logbook/logbook_file.h"

namespace halverin {

bool AppendNewContacts(Program& p) {
  p.state.error_handling = ErrorHandling::General;
  LogbookState& log = p.state.logbook;
  try {
    log.AppendedCount = AppendSession(log.SessionTable, log.AppendedCount, log.SessionCount);
    return true;
  } catch (const Failure& failure) {
    HandleFileFailure(p, failure);
  } catch (const std::exception& error) {
    HandleFileFailure(p, Failure(FailureKind::Other, FailureSource::File, error.what()));
  }
  return false;
}

void AppendToLogbook(Program& p) { AppendNewContacts(p); }

}  // namespace halverin
