#include "logbook/append_to_logbook.h"

#include "frame/error_handling.h"
#include "logbook/logbook_file.h"

namespace halverin {

void AppendToLogbook(Program& p) {
  p.state.error_handling = ErrorHandling::General;
  const LogbookState& log = p.state.logbook;
  RunHandled(p, [&log] { AppendSession(log.SessionTable, log.SessionCount); });
}

}  // namespace halverin
