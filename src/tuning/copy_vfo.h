// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

#include "core/program.h"

namespace halverin {

// "=": the active VFO's frequency and mode to the other VFO, ending on the
// VFO the radio started on. On a memory channel: three beeps, no command;
// nothing either when the frequency has no field.
std::optional<std::string> CopyVfo(Program& p);

}  // namespace halverin
