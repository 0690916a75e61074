// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/source_dialog.h"

#include <string>

#include "input/prompt_row.h"
#include "radio/commands.h"
#include "screens/main_frame.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

// Asks on the prompt row for VFO A, VFO B or the memory and turns the answer into a receive or
// transmit command. The marker column beside the three rows is redrawn on both paths, before the
// command is returned.
constexpr int kMarkerCol = 59;
constexpr char kMarker = '\x11';  // left-pointing triangle

std::string ReceiveCommand(const RadioState& radio, char answer) {
  // For the memory, the read of the reported channel goes out ahead of the switch to it.
  if (answer == '2') return cmd::ReceiveOn('1');
  if (answer == '3')
    return cmd::MemoryReadOfReport(radio.SplitFlag, radio.MemChannel) + cmd::ReceiveOn('2');
  return cmd::ReceiveOn('0');
}

// Rows 4, 5 and 6 are VFO A, VFO B and the memory; answer "1" is row 4.
void ShowTransmitMarker(TextScreen& screen, int marked_row) {
  // All three rows are written, so a marker left by an earlier choice goes.
  for (int row = 4; row <= 6; ++row) {
    if (row == marked_row) {
      WriteAt(screen, row, kMarkerCol, color::LightCyan, color::Black,
              std::string_view(&kMarker, 1));
    } else {
      WriteAt(screen, row, kMarkerCol, look::Cleared, " ");
    }
  }
}

}  // namespace

std::string SourceDialog(Program& p, Source source) {
  ClearPromptLine(p.io.screen);
  RowSnapshot question = PutQuestion(p.io.screen, kPromptRow, 1,
                                     " FUNCTION:  (1) VFO-A      (2) VFO-B      (3) MEMORY     ?");
  const char answer = WaitKeyInRange(p, question, '1', '3', TypeAhead::Discard)[0];
  std::string command;
  if (source == Source::Transmit) {
    // The answers count from "1" but the command from "0": '2' becomes '1'.
    command = cmd::TransmitOn(static_cast<char>(answer - 1));
    // Answer "2" marks row 5, VFO B.
    ShowTransmitMarker(p.io.screen, 3 + (answer - '0'));
  } else {
    command = ReceiveCommand(p.state.radio, answer);
    // Row 0 matches none of the three, so the marker is blanked everywhere.
    ShowTransmitMarker(p.io.screen, 0);
  }
  ClearPromptLine(p.io.screen);
  return command;
}

}  // namespace halverin
