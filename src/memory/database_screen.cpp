// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/database_screen.h"

#include "screens/screen_writes.h"

namespace halverin {

// Paints the prompt row and blanks rows for the memory-file utilities; AskOnPromptRow clears the
// row first, so a shorter prompt leaves nothing of a longer one behind it.
void ClearUtilitiesPromptRow(TextScreen& s) {
  WriteAt(s, kUtilitiesPromptRow, 1, look::PromptRow, BlankLine);
  s.Locate(kUtilitiesPromptRow, 1);
  SetLook(s, look::Prompt);
}

// Both ends are included; `first` greater than `last` writes nothing.
void ClearRowsToBlack(TextScreen& s, int first, int last) {
  for (int row = first; row <= last; ++row) WriteAt(s, row, 1, look::Cleared, BlankLine);
}

void AskOnPromptRow(TextScreen& s, Beeper& beeper, std::string_view prompt) {
  ClearUtilitiesPromptRow(s);
  Beeps(beeper, 2);
  WriteAt(s, kUtilitiesPromptRow, 1, look::Prompt, prompt);
}

}  // namespace halverin
