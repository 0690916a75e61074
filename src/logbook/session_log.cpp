#include "logbook/session_log.h"

namespace halverin {

void ShowSessionLog(Program&) {}

}  // namespace halverin
