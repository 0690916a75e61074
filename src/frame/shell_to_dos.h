// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/program.h"

namespace halverin {

// Alt-S: the operating system's command interpreter until the operator
// leaves it, then the main display again. The port stays open and nothing
// is read from it meanwhile.
void ShellToDos(Program& p);

}  // namespace halverin
