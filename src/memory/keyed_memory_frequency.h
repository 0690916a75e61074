// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory form of the frequency entry: a frequency and a mode typed in for
// a memory channel, on the prompt row (13) or on row 2 of the database screen.
#include <string>

#include "core/program.h"

namespace halverin {

struct KeyedMemory {
  std::string frequency_digits;  // seven digits of 10 Hz
  char mode;                     // '1' to '6'
};

// Asks for the frequency and then the mode on `row` (13, or row 2 for the
// memory-channel editor); sends nothing and leaves `PendingCommand` empty. A
// text that gives no frequency keeps the radio's last reported one. The row
// still shows the mode question after.
KeyedMemory KeyedMemoryFrequency(Program& p, int row);

}  // namespace halverin
