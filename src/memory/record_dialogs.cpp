#include "memory/record_dialogs.h"

#include <algorithm>

#include "input/prompt_row.h"
#include "input/line_entry.h"
#include "memory/channel_grid.h"
#include "memory/database_screen.h"
#include "memory/keyed_memory_frequency.h"

namespace halverin {
namespace {

constexpr std::size_t kLongestNote = 70;
constexpr int kGridFirstRow = 4;

void EnterFrequencyAndMode(Program& p, MemoryRecord& record) {
  ClearUtilitiesPromptRow(p);
  const KeyedMemory keyed = KeyedMemoryFrequency(p, kUtilitiesPromptRow);
  record.frequency = "000" + keyed.frequency_digits + "0";
  record.mode = std::string(1, keyed.mode);
}

std::string LockoutKey(Program& p) {
  AskOnPromptRow(p, " MEMORY CHANNEL LOCKOUT     (0)   No    (1)   Yes   ?");
  RowSnapshot question(p.io.screen, kUtilitiesPromptRow);
  question.Keep();
  return WaitKeyInRange(p, question, '0', '1', TypeAhead::Discard).substr(0, 1);
}

// A long line runs on below row 2, over the grid: what it covered is
// cleared and the grid and its records are drawn again.
void RepairBelowPromptRow(Program& p, int rows_used_below) {
  if (rows_used_below <= 0) return;
  const int last = std::min(kUtilitiesPromptRow + rows_used_below, kScreenRows);
  ClearRowsToBlack(p, kUtilitiesPromptRow + 1, last);
  if (last < kGridFirstRow) return;
  DrawChannelGrid(p);
  for (int slot = 0; slot < kMemorySlots; ++slot) ShowMemoryRecord(p, slot);
}

std::string NoteKey(Program& p) {
  ClearUtilitiesPromptRow(p);
  Beeps(p.io.beeper, 2);
  const std::string typed = LineEntryLine(p, " NOTES (70 chars max):  ");
  // The cursor stands at the start of the row below the line's last row.
  RepairBelowPromptRow(p, p.io.screen.CursorRow() - 1 - kUtilitiesPromptRow);
  return NoteAsStored(typed);
}

}  // namespace

std::string NoteAsStored(std::string_view typed) {
  std::string note(typed.substr(0, kLongestNote));
  std::replace(note.begin(), note.end(), ',', ' ');
  return note;
}

void EnterMemoryRecord(Program& p, int slot) {
  MemoryRecord& record = p.state.memory.at(slot);
  MemoryRecord entered;
  entered.channel = record.channel;
  EnterFrequencyAndMode(p, entered);
  entered.split = "0";
  entered.toneEncode = "0";
  entered.toneNumber = "01";
  entered.lockout = LockoutKey(p);
  entered.notes = NoteKey(p);
  record = entered;
  ShowMemoryRecord(p, slot);
}

}  // namespace halverin
