// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/meter_select.h"

#include <string>

#include "radio/commands.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

// From none or off the cycle runs SWR, COMP, ALC, off.
std::string NextSelection(const std::string& last) {
  constexpr char kCycle[] = {'1', '2', '3', '0'};
  for (int i = 0; i < 3; ++i)
    if (last == cmd::MeterFunction(kCycle[i])) return cmd::MeterFunction(kCycle[i + 1]);
  return cmd::MeterFunction(kCycle[0]);
}

// Each label blanks only what the one before it in the cycle wrote.
void WriteLabel(TextScreen& s, const std::string& selection) {
  if (selection == cmd::MeterFunction('0')) {
    WriteAt(s, 6, 5, look::Cleared, std::string(18, ' '));
  } else if (selection == cmd::MeterFunction('1')) {
    WriteAt(s, 6, 6, color::White, color::Black, "swr");
    WriteAt(s, 7, 9, color::White, color::Black, " 1 1.5  2  3");
  } else if (selection == cmd::MeterFunction('2')) {
    WriteAt(s, 6, 5, look::Cleared, std::string(19, ' '));
    WriteAt(s, 7, 6, color::White, color::Black, "comp 10   20   dB");
  } else {
    const std::string line(4, '\xC4');
    WriteAt(s, 7, 5, look::Cleared, std::string(19, ' '));
    WriteAt(s, 6, 6, color::LightRed, color::Black, line + "- alc " + line + "-");
  }
}

}  // namespace

std::string MeterSelect(TextScreen& s, std::string& selection) {
  selection = NextSelection(selection);
  WriteLabel(s, selection);
  return selection;
}

std::string MeterReadRequest() { return std::string(cmd::kMeterRead); }

}  // namespace halverin
