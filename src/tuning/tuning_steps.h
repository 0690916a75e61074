// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/program.h"

namespace halverin {

// The active VFO's count with the RIT offset taken out: the radio reports
// the frequency it listens on, the VFO sits the offset away from it.
long VfoCountWithoutRit(const RadioState& radio);

enum class Tune { Up, Down };

// Up and Down: the command that moves the active VFO `presses` times
// `TuneStep` further, or nothing when the result has no frequency field. On a
// memory channel (or before any report) the radio's own step command, "up;"
// or "dn;", once.
// `line`: what is on its way to the radio; a frequency or a receive function
// sent and not yet reported is where the step starts, so the last command on
// the line wins and none is undone.
std::string TuneUpDown(const RadioState& radio, long tune_step, Tune direction, int presses = 1,
                       const LineLedger* line = nullptr);
// Right and Left: the step ten times larger or smaller, 10 Hz to 1 MHz,
// shown in its box.
void StepUp(TextScreen& screen, long& tune_step);
void StepDown(TextScreen& screen, long& tune_step);
// The text of `tune_step` (in 10-Hz units) in the tuning-step box.
void ShowTuneStep(TextScreen& s, long tune_step);

}  // namespace halverin
