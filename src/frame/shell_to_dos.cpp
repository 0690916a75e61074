#include "frame/shell_to_dos.h"

#include "frame/error_handling.h"
#include "screens/legend_pages.h"
#include "screens/main_frame.h"

namespace halverin {
namespace {

void RunShell(Program& p) {
  try {
    p.io.shell.RunInteractive();
  } catch (const Failure& failure) {
    HandleFailure(p, failure);
  }
}

}  // namespace

void ShellToDos(Program& p) {
  TextScreen& s = p.io.screen;
  s.Color(15, 0);
  s.Cls();
  s.Locate(1, 1);
  s.Locate(2, 1);
  s.Print("Enter 'EXIT' to return to HALVERIN");
  RunShell(p);
  s.Locate(1, 1);
  s.Color(0, 0);
  s.Cls();
  DrawMainFrame(p);
  DrawLegendPage1(p);
}

}  // namespace halverin
