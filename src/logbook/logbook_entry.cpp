#include "logbook/logbook_entry.h"

namespace halverin {

void LogbookEntry(Program&) {}

}  // namespace halverin
