#include "screens/main_frame.h"

namespace halverin {

void DrawMainFrame(Program&) {}

void ClearPromptLine(Program& p) {
  p.io.screen.Locate(13, 1);
  p.io.screen.Color(3, 3);
  p.io.screen.Print(p.state.frame.BlankLine);
}

void RedrawMainScreen(Program&) {}
void ShowDateTime(Program&) {}

}  // namespace halverin
