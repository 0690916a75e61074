// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frequency typed in megahertz on the prompt row (or, for the memory-channel
// editor, on row 2 of the database screen).
#include <optional>
#include <string>
#include <string_view>

#include "core/program.h"

namespace halverin {

// A and B (target "FA" or "FB"): asks for the VFO's frequency and gives its
// frequency command, or an empty text when the typed text gives no frequency.
std::string EnterFrequency(Program& p, std::string_view target);

// The key loop, entered behind a prompt already written on `row` (the prompt
// row, or row 2 of the database screen): echoes from column 47, ends with
// Enter or the eighth accepted character and clears the row. From then on a
// recovery that abandons the key has nothing to send: `PendingCommand` is
// emptied.
std::optional<long> FrequencyKeyLoop(Program& p, int row);

// For the memory paths: the key loop's frequency as seven frequency digits.
std::optional<std::string> KeyedFrequencyDigits(Program& p, int row);

}  // namespace halverin
