#pragma once
#include "frame/program.h"

namespace halverin {

// Alt-A: the session's contacts appended to the logbook file.
void AppendToLogbook(Program& p);

}  // namespace halverin
