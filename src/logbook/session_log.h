// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/program.h"

namespace halverin {

// Alt-V: the session's contacts on a full screen.
void ShowSessionLog(Program& p);

}  // namespace halverin
