#pragma once
#include "core/program.h"

namespace halverin {

// The active VFO's count with the RIT offset taken out: the radio reports
// the frequency it listens on, the VFO sits the offset away from it.
long VfoCountWithoutRit(const RadioState& radio);

// Up and Down ("up;" or "dn;" in `PendingCommand`): the active VFO one
// `TuneStep` further. On a memory channel the radio's own step command stays.
void TuneUpDown(Program& p);
// Right and Left: the step ten times larger or smaller, 10 Hz to 1 MHz.
void StepUp(Program& p);
void StepDown(Program& p);
// The step's text in the tuning-step box.
void ShowTuneStep(Program& p);

}  // namespace halverin
