// SPDX-License-Identifier: GPL-3.0-or-later
#include "tuning/copy_vfo.h"

#include <string>

#include "core/frequency_forms.h"
#include "radio/commands.h"
#include "tuning/tuning_steps.h"

namespace halverin {

// Builds the command text that gives the other VFO the active one's count, with the RIT offset
// taken out, and its mode.
std::optional<std::string> CopyVfo(const RadioState& radio, Beeper& beeper) {
  const long v = VfoCountWithoutRit(radio);
  if (radio.FunctionCode != "0" && radio.FunctionCode != "1") {
    Beeps(beeper, 3);
    return std::nullopt;
  }
  const auto field = FrequencyField(v);
  if (!field) return std::nullopt;
  const bool from_a = radio.FunctionCode == "0";
  const std::string mode = cmd::Mode(radio.ModeCode);
  // The mode command names no VFO, so the receiver moves to the target first and back after: from
  // A, 1, mode, 0.
  return from_a ? cmd::Frequency(cmd::kSetVfoB, *field) + cmd::ReceiveOn('1') + mode +
                      cmd::ReceiveOn('0')
                : cmd::Frequency(cmd::kSetVfoA, *field) + cmd::ReceiveOn('0') + mode +
                      cmd::ReceiveOn('1');
}

}  // namespace halverin
