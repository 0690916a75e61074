#include "memory/database_screen.h"

#include "screens/screen_writes.h"

namespace halverin {

void ClearUtilitiesPromptRow(Program& p) {
  WriteAt(p.io.screen, kUtilitiesPromptRow, 1, 3, 3, p.state.frame.BlankLine);
  p.io.screen.Locate(kUtilitiesPromptRow, 1);
  p.io.screen.Color(15, 3);
}

void ClearRowsToBlack(Program& p, int first, int last) {
  for (int row = first; row <= last; ++row)
    WriteAt(p.io.screen, row, 1, 0, 0, p.state.frame.BlankLine);
}

void TwoBeeps(Program& p) {
  p.io.beeper.Beep();
  p.io.beeper.Beep();
}

void AskOnPromptRow(Program& p, std::string_view prompt) {
  ClearUtilitiesPromptRow(p);
  TwoBeeps(p);
  WriteAt(p.io.screen, kUtilitiesPromptRow, 1, 15, 3, prompt);
}

}  // namespace halverin
