#pragma once
// A frequency typed in megahertz on the prompt row (or, for the memory-channel
// editor, on row 2 of the database screen).
#include <optional>
#include <string>
#include <string_view>

#include "core/program.h"

namespace halverin {

// A and B (target "FA" or "FB"): asks for the VFO's frequency and leaves its
// frequency command in `PendingCommand`, or nothing when the typed text
// gives no frequency.
void EnterFrequency(Program& p, std::string_view target);

// The key loop, entered behind a prompt already written on the entry's row:
// echoes from column 47, ends with Enter or the eighth accepted character and
// clears the row. `PendingCommand` is emptied and `MemoryEntry` cleared.
std::optional<long> FrequencyKeyLoop(Program& p);

// For the memory paths: the key loop's frequency as seven frequency digits.
std::optional<std::string> KeyedFrequencyDigits(Program& p);

}  // namespace halverin
