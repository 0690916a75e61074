// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File failures of the memory-file utilities' own opening and writing.
#include "core/program.h"
#include "platform/failure.h"

namespace halverin {

// Hands the failure to the general handler. A file that cannot be opened or
// written for a reason of its own (a directory, a missing directory, no
// permission) is reported as a write error and resumes at the menu, like a
// disk error: the operator is told, and the action goes no further.
void HandleUtilitiesFileFailure(Program& p, const Failure& failure);

}  // namespace halverin
