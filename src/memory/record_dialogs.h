// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The questions of one memory-channel record, asked on row 2 of the
// utilities' screen once its channel number is typed.
#include <string>
#include <string_view>

#include "core/program.h"

namespace halverin {

// Frequency and mode, lockout and note into the slot, which keeps nothing of
// what it held but the channel; split and tone are always off ("0", "0",
// "01"). The record is then shown in the grid.
void EnterMemoryRecord(Program& p, int slot);

// The note as it is stored: the first 70 characters, commas made blanks so
// the note never splits its line of the file.
std::string NoteAsStored(std::string_view typed);

}  // namespace halverin
