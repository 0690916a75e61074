// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/record_dialogs.h"

#include <algorithm>

#include "input/line_entry.h"
#include "input/prompt_row.h"
#include "memory/channel_grid.h"
#include "memory/database_screen.h"
#include "memory/keyed_memory_frequency.h"
#include "screens/row_snapshot.h"

namespace halverin {
namespace {

constexpr std::size_t kLongestNote = 70;

void EnterFrequencyAndMode(Program& p, MemoryRecord& record) {
  ClearUtilitiesPromptRow(p.io.screen);
  const KeyedMemory keyed = KeyedMemoryFrequency(p, kUtilitiesPromptRow);
  // Makes the eleven-digit frequency in Hz from seven digits of 10 Hz: "1407400" becomes
  // "00014074000", which is 14.074 MHz.
  record.frequency = "000" + keyed.frequency_digits + "0";
  record.mode = std::string(1, keyed.mode);
}

std::string LockoutKey(Program& p) {
  AskOnPromptRow(p.io.screen, p.io.beeper, " MEMORY CHANNEL LOCKOUT     (0)   No    (1)   Yes   ?");
  // Taken once the question is on the row, so the snapshot holds the question and not what stood
  // there before.
  RowSnapshot question(p.io.screen, kUtilitiesPromptRow);
  question.Keep();
  return WaitKeyInRange(p, question, '0', '1', TypeAhead::Discard).substr(0, 1);
}

// A long note runs on below row 2, over the grid; what it covered is put
// back as it was (records the screen never showed stay unshown).
std::string NoteKey(Program& p) {
  ClearUtilitiesPromptRow(p.io.screen);
  Beeps(p.io.beeper, 2);
  // Must be taken before the entry starts, or it would hold the overflowing note instead of the
  // grid.
  RowSnapshot below(p.io.screen, kUtilitiesPromptRow + 1, kScreenRows);
  below.Keep();
  const std::string typed = LineEntryLine(p, " NOTES (70 chars max):  ");
  below.RestoreCells();
  return NoteAsStored(typed);
}

}  // namespace

std::string NoteAsStored(std::string_view typed) {
  // A text shorter than the limit is taken whole. Each comma is replaced by one blank, so the
  // length stays the same.
  std::string note(typed.substr(0, kLongestNote));
  std::replace(note.begin(), note.end(), ',', ' ');
  return note;
}

void EnterMemoryRecord(Program& p, int slot) {
  // at() throws for a slot outside the table, before any question is asked.
  MemoryRecord& record = p.state.memory.at(slot);
  // The answers collect in a separate record and replace the slot in one assignment after the last
  // question. If a question is left by an exception, the slot is not half filled. The channel has
  // to be copied over first, because that assignment replaces it too.
  MemoryRecord entered;
  entered.channel = record.channel;
  EnterFrequencyAndMode(p, entered);
  entered.split = "0";
  entered.toneEncode = "0";
  entered.toneNumber = "01";
  entered.lockout = LockoutKey(p);
  entered.notes = NoteKey(p);
  record = entered;
  ShowMemoryRecord(p.io.screen, record);
}

}  // namespace halverin
