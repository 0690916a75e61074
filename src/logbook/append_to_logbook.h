#pragma once
#include "core/program.h"

namespace halverin {

// Alt-A: the session's contacts not yet in the logbook file appended to it.
void AppendToLogbook(Program& p);

// The same, telling whether they are in the file now. Every failure, whatever
// its cause, is shown as a write error; the contacts then stay not appended.
bool AppendNewContacts(Program& p);

}  // namespace halverin
