#pragma once
#include "core/program.h"

namespace halverin {

// T and t: the tone number one above or below the one the radio last
// reported (`ToneDirection` "T" or "t"), wrapping between 38 and 1; followed
// by "if;" so the display shows the new tone.
void ToneStep(Program& p);

}  // namespace halverin
