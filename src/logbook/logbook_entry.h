// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/program.h"

namespace halverin {

// Alt-E: one contact into the session table.
void LogbookEntry(Program& p);

}  // namespace halverin
