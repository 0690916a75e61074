// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The create and modify actions of the memory-file utilities.
#include "core/program.h"

namespace halverin {

// Asks for a name and runs the record editor on the table as it stands (it
// is not emptied first); S writes the table under that name.
void CreateMemoryFile(Program& p);

// Loads the file in full (sent to the radio as well), then runs the record
// editor; S writes the table back under the same name, unless the file
// holds records after the 100th that the table cannot write back.
void ModifyMemoryFile(Program& p);

}  // namespace halverin
