#pragma once
#include "core/program.h"

namespace halverin {

// Waits for one key, carries out what it stands for and leaves in
// `PendingCommand` what goes to the radio next. Q and ! do not return.
void DispatchKey(Program& p);

}  // namespace halverin
