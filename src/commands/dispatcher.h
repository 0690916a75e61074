// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/program.h"

namespace halverin {

// Takes one key (the first typed since the main loop emptied the keyboard,
// or the next), carries out what it stands for and leaves in
// `PendingCommand` what goes to the radio next. Q and ! do not return.
void DispatchKey(Program& p);

}  // namespace halverin
