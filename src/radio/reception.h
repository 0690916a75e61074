#pragma once
// Everything the radio sends comes in here: characters are gathered into
// answers, and every completed answer redraws the live fields.
#include <cstddef>

#include "core/program.h"

namespace halverin {

// An answer longer than this is noise (the longest one read has 37
// characters); it is skipped up to its ";" so endless data cannot grow memory.
constexpr std::size_t kAnswerBufferLimit = 128;

void ArmReception(Program& p);
// Reads what waits on the port and parses it. Does nothing until armed.
// True when characters were parsed, so the screen may have changed.
bool ReceptionCheck(Program& p);
void ParseCharacter(Program& p, char c);
void ProcessAnswer(Program& p);

}  // namespace halverin
