// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/pitch_dialog.h"

#include <array>
#include <string>
#include <string_view>

#include "input/prompt_row.h"
#include "radio/commands.h"
#include "screens/main_frame.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

// Codes count 50-Hz steps above 400 Hz, for the answers "1" to "5".
constexpr std::array<std::string_view, 5> kPitchCodes{"02", "04", "06", "08", "12"};

}  // namespace

// The order of the choices in the question must match the order of kPitchCodes, since the answer
// is used only as a position in that table.
std::string PitchDialog(Program& p) {
  ClearPromptLine(p.io.screen);
  WriteAt(p.io.screen, kPromptRow, 2, look::Prompt,
          "CW PITCH:  (1) 500 HZ   (2) 600 HZ   (3) 700 HZ   (4) 800 HZ   (5) 1000 HZ ?");
  const char answer = WaitKeyInRange(p, '1', '5', TypeAhead::Keep)[0];
  ClearPromptLine(p.io.screen);
  // Answer "5" is index 4, code "12": 400 + 12 * 50 = 1000 Hz.
  return cmd::Pitch(kPitchCodes[answer - '1']) + std::string(cmd::kPitchRead);
}

}  // namespace halverin
