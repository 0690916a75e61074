// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/program.h"

namespace halverin {

// "!": a black screen, then the program starts again from its introduction
// screen with all state cleared.
[[noreturn]] void ResetProgram(Program& p);
// Q: closes the port (also when it is closed already) and leaves a cleared
// light-grey screen with the cursor at the top left.
[[noreturn]] void QuitProgram(Program& p);

}  // namespace halverin
