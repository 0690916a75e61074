// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

#include "platform/text_screen.h"

namespace halverin {

// The command letters with the shared flip-flop's digit and ";". Shows what
// is sent on the AIP, SCAN and F.LOCK indicators and flips `toggle_state`
// (the frame's `ToggleState`).
std::string ToggleCommand(TextScreen& screen, int& toggle_state, std::string_view letters);

}  // namespace halverin
