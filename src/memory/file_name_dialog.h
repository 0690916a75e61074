// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The name of the memory file the utilities work on, asked on row 2.
#include "core/program.h"

namespace halverin {

// Clears the screen for the utilities and asks until a name is accepted, with
// the channel grid then drawn and the name kept as the current file name, or
// until the operator leaves with Esc, which sets `FileNameAbandoned`.
void AskFileName(Program& p);

}  // namespace halverin
