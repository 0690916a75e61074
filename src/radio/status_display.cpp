// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/status_display.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "radio/display_texts.h"
#include "radio/if_fields.h"
#include "radio/readouts.h"
#include "radio/tone_display.h"
#include "screens/main_frame.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

constexpr char kFunctionMarker = '\x10';
// The rows of the VFO A, VFO B and memory lines.
constexpr int kFunctionRows[] = {4, 5, 6};

// For a code other than these three there is no row, and the caller then leaves the frequency line
// and the marker as they stand.
std::optional<int> FunctionRow(const std::string& function_code) {
  if (function_code == "0") return 4;
  if (function_code == "1") return 5;
  if (function_code == "2") return 6;
  return std::nullopt;
}

void ShowMemoryNote(TextScreen& s, const RadioState& r, const MemoryTable& memory) {
  // The number comes from the radio's text, so it is clamped before it serves as an index into the
  // table.
  const int slot = std::clamp(r.MemChannelNumber, 0, kMemorySlots - 1);
  const MemoryRecord& record = memory[slot];
  // A channel without a note clears the prompt line whatever the function. One with a note touches
  // the line only in the memory function, so on a VFO whatever stands there stays.
  if (record.notes.empty()) {
    ClearPromptLine(s);
  } else if (r.FunctionCode == "2") {
    ClearPromptLine(s);
    std::string line = "MCHL " + record.channel + ": " + record.notes;
    line.resize(std::min<std::size_t>(line.size(), kScreenCols - 1));  // stay on row 13
    WriteAt(s, 13, 2, look::Prompt, line);
  }
}

// Both prefixes fill nine cells from column 39, given a two-character channel, so the frequency
// starts at column 48 on all three rows. ShowEmptyChannel relies on that column.
void ShowFrequencyLine(TextScreen& s, const RadioState& r, int row) {
  if (row == 6) {
    WriteAt(s, row, 39, color::White, color::Black, "M.CH ");
    WriteOn(s, color::LightCyan, color::Black, r.MemChannel + " -");
  } else {
    WriteAt(s, row, 39, color::White, color::Black, "VFO ");
    WriteOn(s, color::LightCyan, color::Black, row == 4 ? "A  - " : "B  - ");
  }
  WriteOn(s, color::White, color::Black, r.FreqText);
}

// A memory channel with nothing stored reports a frequency below 1000 Hz.
bool ShowEmptyChannel(TextScreen& s, const RadioState& r) {
  if (!ReadIf(r.IfAnswer).empty_channel) return false;
  WriteAt(s, 6, 48, color::Grey, color::Black, "   .   .                    ");
  return true;
}

void ShowMode(TextScreen& s, const RadioState& r, int row) {
  struct ModeName {
    std::string_view code, text;
    int fg;
  };
  // Each text is five characters wide, so a short name also wipes the end of a longer one. A code
  // outside the table leaves the old name standing.
  static constexpr ModeName kModes[] = {
      {"1", "LSB  ", color::Yellow},       {"2", "USB  ", color::LightGreen},
      {"3", "CW   ", color::LightMagenta}, {"4", "FM   ", color::LightCyan},
      {"5", "AM   ", color::LightRed},     {"6", "FSK  ", color::White},
      {"7", "CW-R ", color::LightMagenta}, {"8", "TUNE ", color::Red},
      {"9", "FSK-R", color::White},
  };
  for (const ModeName& m : kModes)
    if (r.ModeCode == m.code) WriteAt(s, row, 72, m.fg, color::Black, m.text);
}

// Goes through all three rows, so the marker of the previous function is wiped in the same pass.
void ShowFunctionMarker(TextScreen& s, int current_row) {
  for (int row : kFunctionRows)
    WriteAt(s, row, 37, color::LightCyan, color::Black,
            row == current_row ? std::string(1, kFunctionMarker) : Blanks(2));
}

void ShowSplit(TextScreen& s, const RadioState& r) {
  const std::string& split = r.SplitFlag;
  if (split == "1") WriteAt(s, 3, 44, color::LightRed, color::Black, "SPLIT");
  // Without split there is no separate transmit source to mark.
  if (split != "1")
    for (int row : kFunctionRows) WriteAt(s, row, 59, color::Black, color::Black, " ");
  if (split == "0") WriteAt(s, 3, 44, color::Black, color::Black, Blanks(5));
}

// A flag that is neither "1" nor "0" changes nothing on the screen.
void ShowFlag(TextScreen& s, const std::string& flag, int col, std::string_view name) {
  if (flag == "1") WriteAt(s, 3, col, color::LightRed, color::Black, name);
  if (flag == "0") WriteAt(s, 3, col, color::Black, color::Black, Blanks(3));
}

void ShowRitXit(TextScreen& s, const RadioState& r) {
  ShowFlag(s, r.RitFlag, 62, "RIT");
  ShowFlag(s, r.XitFlag, 67, "XIT");
  // RIT and XIT share one offset, so it is wiped only once both are off. The nine blanks match the
  // width of a text such as "+0.12 KHZ".
  if (r.RitFlag == "1" || r.XitFlag == "1")
    WriteAt(s, 5, 61, color::White, color::Black, r.OffsetText);
  else if (r.RitFlag == "0" && r.XitFlag == "0")
    WriteAt(s, 5, 61, color::Black, color::Black, Blanks(9));
}

void ShowTxRx(TextScreen& s, const RadioState& r) {
  const std::string& flag = r.TxRxFlag;
  if (flag == "0") WriteAt(s, 8, 5, color::LightGreen, color::Black, "RCVE");
  if (flag == "1") WriteAt(s, 8, 5, color::LightRed, color::Black, "XMIT");
}

// Black on white; with eight background colours, white comes out light grey.
void ShowFilters(TextScreen& s, const RadioState& r) {
  const std::string& fl = r.FlAnswer;
  WriteAt(s, 4, 25, color::Black, color::Grey, Filter883Text(fl));
  WriteAt(s, 4, 31, color::Black, color::Grey, Filter455Text(fl));
}

// Without a pitch text the last one shown stays; otherwise the field is blanked first, so a
// shorter pitch leaves no old characters behind.
void ShowCwPitch(TextScreen& s, const RadioState& r) {
  const std::string pitch = CwPitchText(r.PtAnswer);
  if (pitch.empty()) return;
  WriteAt(s, 8, 20, color::LightMagenta, color::Black, Blanks(8));
  WriteAt(s, 8, 20, color::LightMagenta, color::Black, "CWP-" + pitch);
}

}  // namespace

// Expects the fields that DeriveIfFields has just set. The order matters: the frequency line comes
// before the empty channel's picture, which overwrites it on row 6, and the mode comes after both.
// DrawSMeter may hold a fresh bar for up to 300 ms, so the fields drawn after it can appear that
// much later.
void UpdateStatusDisplay(Program& p) {
  TextScreen& s = p.io.screen;
  const RadioState& r = p.state.radio;
  ShowMemoryNote(s, r, p.state.memory);
  const std::optional<int> row = FunctionRow(r.FunctionCode);
  if (row) ShowFrequencyLine(s, r, *row);
  // The mode goes on the line just written: the empty channel's, if shown.
  const bool empty_channel = ShowEmptyChannel(s, r);
  // An empty channel puts the mode on row 6 even when the function code names a VFO, while the
  // marker below still goes by the function: with code "0" the mode is on row 6 and the marker on
  // row 4.
  if (empty_channel || row) ShowMode(s, r, empty_channel ? 6 : *row);
  if (row) ShowFunctionMarker(s, *row);
  ShowSplit(s, r);
  UpdateToneDisplay(s, p.state.radio, p.state.ToneFreq);
  ShowRitXit(s, r);
  DrawSMeter(p);
  ShowTxRx(s, r);
  ShowFilters(s, r);
  ShowCwPitch(s, r);
}

}  // namespace halverin
