// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/mode_dialog.h"

#include <string>

#include "input/prompt_row.h"
#include "radio/commands.h"
#include "screens/main_frame.h"
#include "screens/screen_writes.h"

namespace halverin {

// Asks for the mode on the prompt row and passes the typed digit on unchanged as the mode code, so
// the numbers in the question must stay those the radio uses: "3" is CW.
std::string ModeDialog(Program& p) {
  ClearPromptLine(p.io.screen);
  RowSnapshot question =
      PutQuestion(p.io.screen, kPromptRow, 1,
                  " MODE:  (1) LSB     (2) USB     (3) CW     (4) FM     (5) AM     (6) FSK     ?");
  const char mode = WaitKeyInRange(p, question, '1', '6', TypeAhead::Discard)[0];
  ClearPromptLine(p.io.screen);
  return cmd::Mode(std::string(1, mode));
}

}  // namespace halverin
