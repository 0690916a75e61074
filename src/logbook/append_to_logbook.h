#pragma once
#include <string>

#include "core/program.h"

namespace halverin {

// Alt-A: the session's contacts not yet in the logbook file appended to it.
void AppendToLogbook(Program& p);

// The same, telling whether they are in the file now. Every failure, whatever
// its cause, is shown as a write error; the contacts then stay not appended.
bool AppendNewContacts(Program& p);

// On the way out of a run the operator did not end: the contacts not yet in
// the file appended, nothing shown. Gives what went wrong, for the operator
// to read after the run; nothing when all is in the file.
std::string AppendBeforeEnding(LogbookState& log, const std::string& directory = ".");

}  // namespace halverin
