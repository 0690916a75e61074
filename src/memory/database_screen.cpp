// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/database_screen.h"

#include "screens/screen_writes.h"

namespace halverin {

// Paints the rows the utilities write on. Clearing the prompt row also sets the cursor back to
// column 1, so text written at the cursor starts there.
void ClearUtilitiesPromptRow(Program& p) {
  WriteAt(p.io.screen, kUtilitiesPromptRow, 1, look::PromptRow, BlankLine);
  p.io.screen.Locate(kUtilitiesPromptRow, 1);
  SetLook(p.io.screen, look::Prompt);
}

void ClearRowsToBlack(Program& p, int first, int last) {
  // Both ends are included; a first row above the last paints nothing.
  for (int row = first; row <= last; ++row) WriteAt(p.io.screen, row, 1, look::Cleared, BlankLine);
}

void AskOnPromptRow(Program& p, std::string_view prompt) {
  ClearUtilitiesPromptRow(p);
  Beeps(p.io.beeper, 2);
  WriteAt(p.io.screen, kUtilitiesPromptRow, 1, look::Prompt, prompt);
}

}  // namespace halverin
