// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The live text fields of the main display, redrawn from the radio state
// after every completed answer.
#include "core/program.h"

namespace halverin {

// Only draws, but for one state change: it takes the tone number of the
// answer just completed (`ToneNumberText`).
void UpdateStatusDisplay(Program& p);

}  // namespace halverin
