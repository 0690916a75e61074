#pragma once
#include "platform/platform.h"

namespace halverin {

// Runs the program from its introduction screen until the operator quits;
// a reset or the continue choice of the port dialog starts it again inside.
// Returns the exit status.
int RunProgram(Platform& io);

}  // namespace halverin
