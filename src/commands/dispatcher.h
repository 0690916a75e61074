#pragma once
#include "frame/program.h"

namespace halverin {

// Waits for one key and leaves in PendingCommand what goes to the radio next.
void DispatchKey(Program& p);

}  // namespace halverin
