// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/shell_to_dos.h"

#include "frame/error_handling.h"
#include "screens/legend_pages.h"
#include "screens/main_frame.h"
#include "screens/screen_writes.h"

namespace halverin {

void ShellToDos(Program& p) {
  TextScreen& s = p.io.screen;
  s.Color(color::White, color::Black);
  s.Cls();
  s.Locate(1, 1);
  s.Locate(2, 1);
  s.Print("Enter 'EXIT' to return to HALVERIN");
  // The shell's prompt goes on a line of its own, and a POSIX shell
  // takes only the lower-case word.
  s.Locate(3, 1);
  s.Print("(type exit)");
  s.Locate(4, 1);
  // A shell that cannot start goes to the handling in force; the main
  // display comes back after it all the same.
  RunHandled(p, [&p] { p.io.shell.RunInteractive(); });
  s.Locate(1, 1);
  SetLook(s, look::Cleared);
  s.Cls();
  DrawMainFrame(p.io.screen, p.state.frame.TuneStep);
  DrawLegendPage1(p.io.screen);
}

}  // namespace halverin
