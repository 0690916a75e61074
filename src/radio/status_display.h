#pragma once
#include "frame/program.h"

namespace halverin {

// Redraws the live fields of the main display from the radio state; also
// takes the tone number of the answer just completed.
void UpdateStatusDisplay(Program& p);

}  // namespace halverin
