// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/program.h"

namespace halverin {

// The start-up sequence, then the main loop; never returns normally. The
// state starts afresh but for the contacts carried over from the last run.
// A port digit given answers the port question as the operator would.
[[noreturn]] void StartUp(Program& p, LogbookState carried = {}, char port = 0);
// Waits for "1" to "4" and returns it; every other key is ignored.
char AskPort(Program& p);
[[noreturn]] void MainLoopTop(Program& p);
[[noreturn]] void MainLoop(Program& p);

}  // namespace halverin
