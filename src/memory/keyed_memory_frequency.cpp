// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/keyed_memory_frequency.h"

#include <optional>

#include "input/prompt_row.h"
#include "screens/main_frame.h"
#include "screens/screen_writes.h"
#include "tuning/frequency_entry.h"

namespace halverin {
namespace {

// The prompt row goes through its own clearing call; another row is simply overwritten with a
// blank line from column 1.
void ClearRow(TextScreen& s, int row) {
  if (row == kPromptRow) {
    ClearPromptLine(s);
  } else {
    WriteAt(s, row, 1, look::PromptRow, BlankLine);
  }
}

// Taken when the entry ends, so an answer arriving during the mode question
// cannot change it.
std::string TypedOrReportedDigits(Program& p, int row) {
  std::optional<std::string> typed = KeyedFrequencyDigits(p, row);
  return typed ? *typed : p.state.radio.FreqDigits;
}

// The row is cleared first, since the question starts at column 2 over what the frequency entry
// left there. Taking [0] relies on the wait returning a key within '1' to '6', one for each choice
// in the text.
char ModeKey(Program& p, int row) {
  ClearRow(p.io.screen, row);
  Beeps(p.io.beeper, 2);
  RowSnapshot question = PutQuestion(
      p.io.screen, row, 2, "MODE:  (1) LSB   (2) USB   (3) CW   (4) FM   (5) AM   (6) FSK  ?");
  return WaitKeyInRange(p, question, '1', '6', TypeAhead::Keep)[0];
}

}  // namespace

KeyedMemory KeyedMemoryFrequency(Program& p, int row) {
  p.io.beeper.Beep();
  WriteAt(p.io.screen, row, 2, look::Prompt, "ENTER FREQUENCY (use one decimal pt) :");
  // The 0 only holds the place until ModeKey answers; the frequency entry has ended by then.
  KeyedMemory keyed{TypedOrReportedDigits(p, row), 0};
  keyed.mode = ModeKey(p, row);
  return keyed;
}

}  // namespace halverin
