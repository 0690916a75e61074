// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file-error messages on row 2; each waits for Esc.
#include "core/program.h"

namespace halverin {

// Stays on row 2 after Esc.
void FileNotFoundMessage(Program& p);
// Row 2 is wiped again after Esc.
void WriteErrorMessage(Program& p);

}  // namespace halverin
