#pragma once
#include "core/program.h"

namespace halverin {

// Appends the shared flip-flop's digit and ";" to the command letters in
// `PendingCommand`, shows what was sent on the AIP, SCAN and F.LOCK
// indicators, and flips `ToggleState`.
void ToggleCommand(Program& p);

}  // namespace halverin
