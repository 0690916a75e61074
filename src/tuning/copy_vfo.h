// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

#include "core/radio_state.h"
#include "platform/beeper.h"

namespace halverin {

// "=": the active VFO's frequency and mode to the other VFO, ending on the
// VFO the radio started on. On a memory channel: three beeps, no command;
// nothing either when the frequency has no field.
std::optional<std::string> CopyVfo(const RadioState& radio, Beeper& beeper);

}  // namespace halverin
