// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/reset_and_quit.h"

#include "core/continuations.h"
#include "radio/command_link.h"
#include "screens/screen_writes.h"

namespace halverin {

void ResetProgram(Program& p) {
  SetLook(p.io.screen, look::Cleared);
  p.io.screen.Cls();
  throw RestartProgram{};
}

void QuitProgram(Program& p) {
  CloseRadioPort(p);
  p.io.screen.Locate(1, 1);
  SetLook(p.io.screen, look::Plain);
  p.io.screen.Cls();
  // Leaving by exception skips the rest of every caller, so the port and the screen must be dealt
  // with before this.
  throw EndProgram{};
}

}  // namespace halverin
