#pragma once
#include "core/program.h"

namespace halverin {

// F1 and F2: which of VFO A, VFO B or the memory the radio receives on
// (`PendingCommand` "fr") or transmits on ("ft"). Leaves the command.
void SourceDialog(Program& p);

}  // namespace halverin
