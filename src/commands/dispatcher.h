// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/program.h"

namespace halverin {

// Takes one key (the first typed since the main loop emptied the keyboard,
// or the next), carries out what it stands for and leaves in
// `PendingCommand` what goes to the radio next. Q and ! do not return.
void DispatchKey(Program& p);
// Keys whose first step is a question on the screen, or the screen alone:
// nothing they do waits on the radio's latest report, so they are taken as
// soon as they are typed, as if the program had been waiting for them. (A
// pause, the shell and the listings wait for the report: keys typed behind
// them land in them.) Their rows are marked so in the key table.
bool OpensAtOnce(const Key& key);

}  // namespace halverin
