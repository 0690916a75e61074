// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/program.h"

namespace halverin {

// The D and U keys: load, create or modify a memory file.
void DatabaseMenu(Program& p);

}  // namespace halverin
