// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/record_editor.h"

#include <string>

#include "input/key_wait.h"
#include "memory/database_screen.h"
#include "memory/memory_file.h"
#include "memory/record_dialogs.h"
#include "memory/utilities_file_failure.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

bool IsDigit(const Key& key) { return key.size() == 1 && key[0] >= '0' && key[0] <= '9'; }

// Whether the table is on the disk. A failure the handler lets go on from
// (outside the utilities only) counts as not saved.
bool SaveTable(Program& p) {
  p.state.error_handling = ErrorHandling::General;
  try {
    WriteMemoryFile(p.state.memory, p.state.database.file_name);
    return true;
  } catch (const Failure& failure) {
    HandleUtilitiesFileFailure(p, failure);
  }
  return false;
}

// A file written back never holds fewer records than it was read with: the
// operator is told why S did nothing, and goes on or leaves with Esc.
void RefuseSave(Program& p, int records_lost) {
  ClearUtilitiesPromptRow(p.io.screen);
  Beeps(p.io.beeper, 2);
  WriteAt(p.io.screen, kUtilitiesPromptRow, 1, look::FileMessage,
          " NOT SAVED: " + std::to_string(records_lost) +
              (records_lost == 1 ? " RECORD" : " RECORDS") +
              " AFTER THE 100TH WOULD BE LOST - PRESS ANY KEY ");
  DiscardAndWaitKey(p);
}

void ShowPrompt(TextScreen& s, Beeper& beeper, std::string_view prompt) {
  AskOnPromptRow(s, beeper, prompt);
  Beeps(beeper, 2);
}

// The two digits of a channel number, not echoed, or the key that ends the
// editor (S or Esc, honoured before either digit; a digit typed is dropped).
struct ChannelAnswer {
  std::string digits;
  bool save = false;
  bool leave = false;
};

ChannelAnswer ChannelKeys(Program& p) {
  ChannelAnswer answer;
  for (;;) {
    const Key key = WaitKey(p);
    answer.save = key == "s" || key == "S";
    answer.leave = key == "\x1b";
    if (answer.save || answer.leave) return answer;
    if (!IsDigit(key)) continue;
    answer.digits += key;
    if (answer.digits.size() == 2) return answer;
  }
}

}  // namespace

EditorEnd RecordEditor(Program& p, std::string_view prompt, int records_lost) {
  for (;;) {
    ShowPrompt(p.io.screen, p.io.beeper, prompt);
    DiscardTypeAhead(p);
    const ChannelAnswer answer = ChannelKeys(p);
    if (answer.save && records_lost > 0) {
      RefuseSave(p, records_lost);
      continue;
    }
    if (answer.save) return SaveTable(p) ? EditorEnd::Saved : EditorEnd::Left;
    if (answer.leave) return EditorEnd::Left;
    const int slot = std::stoi(answer.digits);
    p.state.memory[slot].channel = answer.digits;
    EnterMemoryRecord(p, slot);
    ClearUtilitiesPromptRow(p.io.screen);
  }
}

}  // namespace halverin
