// SPDX-License-Identifier: GPL-3.0-or-later
#include "tuning/frequency_entry.h"

#include "core/frequency_forms.h"
#include "input/key_wait.h"
#include "input/prompt_row.h"
#include "radio/commands.h"
#include "screens/main_frame.h"
#include "screens/screen_writes.h"
#include "screens/shown_cursor.h"

namespace halverin {
namespace {

// Turns keys typed on a screen row into a frequency, given out as a VFO command or as digits. Both
// ways in share FrequencyKeyLoop, which collects the text, clears the row and only then parses.
// While keys come in, a snapshot of the row is the record of what the screen must show.
constexpr int kEchoCol = 47;
constexpr std::size_t kMostTyped = 8;

// Only ".", "/" and the digits; Enter is looked at before this.
bool Accepted(const Key& key) {
  if (key.empty()) return false;
  const auto c = static_cast<unsigned char>(key[0]);
  return c >= 46 && c <= 57;
}

void ClearEntryRow(TextScreen& s, int row) {
  if (row == kPromptRow) {
    ClearPromptLine(s);
  } else {
    WriteAt(s, row, 1, look::PromptRow, BlankLine);
  }
  // Clearing moves the cursor, so it goes back to column 1 in the prompt colours.
  s.Locate(row, 1);
  SetLook(s, look::Prompt);
}

// Typed characters land behind the prompt and the characters before them,
// even when an answer from the radio has wiped the row or moved the cursor.
std::string TypedText(Program& p, int row) {
  const ShownCursor cursor(p.io.screen);
  p.io.screen.Locate(row, kEchoCol);
  RowSnapshot prompt(p.io.screen, row);
  // Kept after Locate, so the remembered cursor is the echo column.
  prompt.Keep();
  std::string typed;
  while (typed.size() < kMostTyped) {
    const Key key = WaitKey(p, [&prompt] { prompt.Restore(); });
    prompt.Restore();
    if (key == "\r") break;
    // A refused key is neither echoed nor counted towards the eight.
    if (!Accepted(key)) continue;
    typed += key[0];
    p.io.screen.Print(std::string(1, key[0]));
    // Without this the next Restore would wipe the character just echoed and set the cursor back
    // on its place.
    prompt.Keep();
  }
  return typed;
}

}  // namespace

std::string EnterFrequency(Program& p, std::string_view target) {
  WriteAt(p.io.screen, kPromptRow, 2, look::Prompt,
          target == cmd::kSetVfoB ? "ENTER VFO:B FREQUENCY (use one decimal pt) :"
                                  : "ENTER VFO:A FREQUENCY (use one decimal pt) :");
  const std::optional<long> count = FrequencyKeyLoop(p, kPromptRow);
  if (!count) return {};
  return cmd::Frequency(target, *FrequencyField(*count));
}

std::optional<long> FrequencyKeyLoop(Program& p, int row) {
  const std::string typed = TypedText(p, row);
  ClearEntryRow(p.io.screen, row);
  p.state.frame.PendingCommand.clear();
  return ParseKeyedFrequency(typed);
}

std::optional<std::string> KeyedFrequencyDigits(Program& p, int row) {
  const std::optional<long> count = FrequencyKeyLoop(p, row);
  if (!count) return std::nullopt;
  return FrequencyDigits(*FrequencyField(*count));
}

}  // namespace halverin
