// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/toggle_command.h"

#include <array>
#include <string>
#include <string_view>

#include "radio/commands.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

// Builds an on/off command from the caller's state, writes the indicator whose row in the table
// gives that same command, then flips the state for the next call. Letters without a row in the
// table change nothing on the screen.
struct Indicator {
  std::string_view letters;
  char digit;
  int row, col, fg;
  std::string_view text;
};

// Off writes blanks in black; the indicators show what was sent, not what
// the radio reports.
constexpr std::array kIndicators{
    Indicator{cmd::kAip, '0', 8, 13, 0, "   "},     Indicator{cmd::kAip, '1', 8, 13, 12, "AIP"},
    Indicator{cmd::kScan, '0', 3, 72, 0, "    "},   Indicator{cmd::kScan, '1', 3, 72, 29, "SCAN"},
    Indicator{cmd::kLock, '0', 3, 52, 0, "      "}, Indicator{cmd::kLock, '1', 3, 52, 12, "F.LOCK"},
};

}  // namespace

std::string ToggleCommand(TextScreen& s, int& state, std::string_view letters) {
  // The digit is the state before the flip: state 1 sends '1', lights the indicator and leaves 0.
  const std::string command = cmd::OnOff(letters, std::to_string(state).back());
  for (const Indicator& i : kIndicators)
    if (command == cmd::OnOff(i.letters, i.digit)) WriteAt(s, i.row, i.col, i.fg, 0, i.text);
  // A state other than 0 or 1 stays as it is.
  if (state == 0) {
    state = 1;
  } else if (state == 1) {
    state = 0;
  }
  return command;
}

}  // namespace halverin
