// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Z key's answer: the radio's model name over the model part of the
// panel legend.
#include <string>

#include "core/program_state.h"
#include "platform/text_screen.h"

namespace halverin {

// Acts only when `answer`, the one just completed, is an "ID" answer: keeps
// its code and the model's name in `readouts`.
void ShowModel(TextScreen& screen, const std::string& answer, ReadoutState& readouts);

}  // namespace halverin
