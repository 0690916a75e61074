// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

#include "core/program.h"

namespace halverin {

// Alt-A: the session's contacts not yet in the logbook file appended to it.
void AppendToLogbook(Program& p);

// The same, telling whether they are in the file now. Every failure, whatever
// its cause, is shown as a write error; the contacts then stay not appended.
bool AppendNewContacts(Program& p);

// On the way out of a run the operator did not end: the contacts not yet in
// the logbook in `directory` appended, nothing shown. When that fails they
// are appended, as logbook lines, to the file `unsaved` (its directories
// made), else they are handed back as text. Gives what went wrong and where
// the contacts went, for the operator to read after the run; nothing when
// all is in the logbook.
std::string AppendBeforeEnding(LogbookState& log, const std::string& directory,
                               const std::optional<std::string>& unsaved);

}  // namespace halverin
