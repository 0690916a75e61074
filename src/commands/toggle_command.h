// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

#include "core/program.h"

namespace halverin {

// The command letters with the shared flip-flop's digit and ";". Shows what
// is sent on the AIP, SCAN and F.LOCK indicators and flips `ToggleState`.
std::string ToggleCommand(Program& p, std::string_view letters);

}  // namespace halverin
