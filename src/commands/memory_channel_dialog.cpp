// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/memory_channel_dialog.h"

#include <string>

#include "input/prompt_row.h"
#include "radio/commands.h"
#include "screens/main_frame.h"
#include "screens/screen_writes.h"
#include "screens/shown_cursor.h"

namespace halverin {
namespace {

// Waits for a digit and echoes it behind the question and the digits before.
char EchoedDigit(Program& p, RowSnapshot& row) {
  const char digit = WaitKeyInRange(p, row, '0', '9', TypeAhead::Keep)[0];
  p.io.screen.Print(std::string(1, digit));
  row.Keep();
  return digit;
}

// The cursor shows where the digits go while they are typed.
std::string EchoedDigits(Program& p, RowSnapshot& row) {
  const ShownCursor cursor(p.io.screen);
  const char first = EchoedDigit(p, row);
  const char second = EchoedDigit(p, row);
  return {first, second};
}

}  // namespace

std::string MemoryChannelDialog(Program& p) {
  RowSnapshot question =
      PutQuestion(p.io.screen, kPromptRow, 2, "MEMORY CHANNEL (Enter 2 Digits) ? :");
  const std::string digits = EchoedDigits(p, question);
  ClearPromptLine(p.io.screen);
  return cmd::MemoryChannelRecall(digits);
}

}  // namespace halverin
