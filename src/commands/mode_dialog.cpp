#include "commands/mode_dialog.h"

#include <string>

#include "input/prompt_row.h"
#include "screens/main_frame.h"
#include "screens/screen_writes.h"

namespace halverin {

void ModeDialog(Program& p) {
  constexpr int kPromptRow = 13;
  ClearPromptLine(p);
  WriteAt(p.io.screen, kPromptRow, 1, 15, 3,
          " MODE:  (1) LSB     (2) USB     (3) CW     (4) FM     (5) AM     (6) FSK     ?");
  PromptRow question(p.io.screen, kPromptRow);
  question.Keep();
  const char mode = WaitKeyInRange(p, question, '1', '6', TypeAhead::Discard)[0];
  p.state.frame.PendingCommand = std::string("md") + mode + ";";
  ClearPromptLine(p);
}

}  // namespace halverin
