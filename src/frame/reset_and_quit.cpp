#include "frame/reset_and_quit.h"

#include "core/continuations.h"
#include "radio/command_link.h"

namespace halverin {

void ResetProgram(Program& p) {
  p.io.screen.Color(0, 0);
  p.io.screen.Cls();
  throw RestartProgram{};
}

void QuitProgram(Program& p) {
  CloseRadioPort(p);
  p.io.screen.Locate(1, 1);
  p.io.screen.Color(7, 0);
  p.io.screen.Cls();
  throw EndProgram{};
}

}  // namespace halverin
