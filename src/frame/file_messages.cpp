// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/file_messages.h"

#include <string_view>

#include "input/key_wait.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

// Shows a file error on row 2, wiped first so no older text remains behind the message, then beeps
// and waits, ignoring other keys.
void WipeRowTwo(TextScreen& s) {
  s.Locate(2, 1);
  SetLook(s, look::PromptRow);
  s.Print(BlankLine);
}

void ShowUntilEsc(Program& p, std::string_view text) {
  WipeRowTwo(p.io.screen);
  p.io.screen.Locate(2, 1);
  SetLook(p.io.screen, look::FileMessage);
  p.io.screen.Print(text);
  Beeps(p.io.beeper, 2);
  while (DiscardAndWaitKey(p) != "\x1b") {
  }
}

}  // namespace

void FileNotFoundMessage(Program& p) {
  ShowUntilEsc(p, " FILE NOT FOUND ERROR - PRESS ESC KEY TO RESUME ");
}

void WriteErrorMessage(Program& p) {
  ShowUntilEsc(p, " WRITE ERROR - PRESS ESC KEY TO RESUME ");
  // Only this message is wiped; the not-found one is left standing for its caller.
  WipeRowTwo(p.io.screen);
}

}  // namespace halverin
