#pragma once
#include "core/program.h"

namespace halverin {

// Alt-A: the session's contacts appended to the logbook file.
void AppendToLogbook(Program& p);

}  // namespace halverin
