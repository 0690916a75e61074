#pragma once
#include "core/program.h"

namespace halverin {

// "=": the active VFO's frequency and mode to the other VFO, ending on the
// VFO the radio started on. On a memory channel: three beeps, no command.
void CopyVfo(Program& p);

}  // namespace halverin
