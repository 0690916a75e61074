// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading a memory file into the memory table and the radio's memories.
#include "core/program.h"

namespace halverin {

// Asks for the file, reads it record by record into slots 0 upward, sends
// each record to the radio as its memory-write command and shows it in the
// grid; after a key, the radio is set to receive on VFO A. A missing file
// brings the file-name dialog back. False when nothing was loaded: the
// dialog was left with Esc.
bool LoadMemoryFile(Program& p);

}  // namespace halverin
