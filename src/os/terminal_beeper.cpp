// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/terminal_beeper.h"

#include <curses.h>

namespace halverin {

void TerminalBeeper::Beep() { beep(); }

}  // namespace halverin
