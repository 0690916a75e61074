#include "frame/shell_to_dos.h"

#include "frame/error_handling.h"
#include "screens/legend_pages.h"
#include "screens/main_frame.h"

namespace halverin {

void ShellToDos(Program& p) {
  TextScreen& s = p.io.screen;
  s.Color(15, 0);
  s.Cls();
  s.Locate(1, 1);
  s.Locate(2, 1);
  s.Print("Enter 'EXIT' to return to HALVERIN");
  // A shell that cannot start goes to the handling in force; the main
  // display comes back after it all the same.
  RunHandled(p, [&p] { p.io.shell.RunInteractive(); });
  s.Locate(1, 1);
  s.Color(0, 0);
  s.Cls();
  DrawMainFrame(p);
  DrawLegendPage1(p);
}

}  // namespace halverin
